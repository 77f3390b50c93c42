#pragma once
// Table-driven trigonometry and square root for per-frame code, plus rounding, a
// segment intersection and an angle clamp. Every result is single precision and
// follows the tables exactly: facing directions and hit tests rely on these very
// values, so they must be the same on every machine (no fast-math, no contraction).

#include <cstdint>

inline constexpr float kFastPi = 3.1415927f;
inline constexpr float kFastHalfPi = 1.5707964f;
inline constexpr float kFastTwoPi = 6.2831855f;

inline constexpr int kSineTableSize = 4001;
inline constexpr int kArcTangentTableSize = 1001;
inline constexpr int kSqrtTableSize = 256;

// Fills the tables; called once at start-up (later calls refill them identically).
void InitMathTables();

// Sine and cosine read one table step ahead of the truncated angle position.
float FastSin(float angle);
float FastCos(float angle);
void FastSinCos(float* outSine, float* outCosine, float angle);
// Angle of the vector (x, y) in (-pi, pi].
float FastAtan2(float y, float x);
// Square root with the top 7 mantissa bits of the result exact (about 1%).
float FastSqrt(float x);

int FloorToInt(float value);
float FloorFloat(float value);
int CeilToInt(float value);
float CeilFloat(float value);
// floor(log2(value)); -1 for 0.
int FloorLog2(uint32_t value);

// Intersection of the line or segment (x1,y1)-(x2,y2) with (x3,y3)-(x4,y4).
// Answers 0 for none, 1 with the point written, 2 when (nearly) parallel.
int IntersectSegments(float* outX, float* outY, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4, bool segments);

// Brings an angle into [low, high] by one turn at most, else to the nearer bound.
float ClampAngle(float angle, float low, float high);

// Index into the sine and cosine tables for an angle (always 0 to 4000).
int SineTableIndex(float angle);
// Table entries, for tests and for code that steps through the tables.
float GetSineTableEntry(int index);
float GetArcTangentTableEntry(int index);
uint8_t GetSqrtTableEntry(int index);
