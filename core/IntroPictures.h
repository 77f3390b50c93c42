#pragma once
// What the start-up shows in place of an intro movie that cannot be played:
// the front end's loading pictures implement it.

class CFrame;

class CIntroPictures
{
public:
  virtual ~CIntroPictures() = default;
  // Loads a picture and shows it on the screen once the previous one has
  // been shown long enough.
  virtual void ShowPicture(const char* path) = 0;
  // Shows a picture the caller owns at once; loading screens use it.
  virtual void Run(CFrame* /*picture*/) {}
};
