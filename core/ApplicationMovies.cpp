/*
 * Holds one player pointer, which it never deletes, and the back end's name; setting either again
 * replaces the earlier value.
 */
#include "core/ApplicationMovies.h"

#include "core/EngineState.h"

#include <string>

namespace
{
CApplicationMovies* g_registeredMovies = nullptr;
std::string g_movieBackEnd = "null";

// This reset restores the name alone and leaves the registered player in place.
const bool kMovieBackEndReset = AddEngineStateReset([] { g_movieBackEnd = "null"; });
} // namespace

void SetApplicationMovies(CApplicationMovies* movies)
{
  g_registeredMovies = movies;
}

CApplicationMovies* GetApplicationMovies()
{
  return g_registeredMovies;
}

void SetMovieBackEnd(const char* name)
{
  g_movieBackEnd = name != nullptr ? name : "null";
}

const char* GetMovieBackEnd()
{
  return g_movieBackEnd.c_str();
}
