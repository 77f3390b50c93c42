#pragma once
// The movie player as the application's intro playback drives it: the sound
// and movie subsystem's player implements it and registers it at start-up; a
// program linked without it shows every intro's still picture.

class CApplicationMovies
{
public:
  virtual ~CApplicationMovies() = default;

  // The screen size that centres full-screen movies, and what presents a
  // frame once it is on the screen.
  virtual void SetScreen(int width, int height, void (*present)()) = 0;
  // Mode 2 shows the movie centred on the screen. The index of the open
  // movie, -1 when it cannot be opened.
  virtual int Open(const char* name, int mode, int flags) = 0;
  virtual void Close(int index) = 0;
  virtual bool IsDone(int index) = 0;
  virtual bool IsFrameDue(int index) = 0;
  virtual void ShowFrame(int index) = 0;
  virtual void Pause(int index, bool on) = 0;
};

void SetApplicationMovies(CApplicationMovies* movies);
// Null when no movie player is linked.
CApplicationMovies* GetApplicationMovies();

// The movie back end the player opens movies with: "ffmpeg" for the game,
// "null" (the default) for tests and tools. The entry point sets it with the
// window's.
void SetMovieBackEnd(const char* name);
const char* GetMovieBackEnd();
