#pragma once
// A scratch folder with a copy of the project's data/ as "Data", made the
// current folder for a test that starts the game on it: the game reads its
// content there and writes its caches, settings and screen shots beside it,
// never into the checkout. The display runs on the null back end and the
// sound on the capture one. The folder goes when the copy does.

#include "kit/TestPaths.h"

#include "core/ApplicationScreen.h"
#include "core/ApplicationShell.h"
#include "core/ApplicationSound.h"
#include "core/FileHandle.h"
#include "core/PathResolver.h"
#include "graphics/ScreenFrame.h"

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class CGameDataCopy
{
public:
  // The folder's name starts with the prefix, so a folder left by a crashed
  // run says which test made it.
  explicit CGameDataCopy(const std::string& prefix) : m_previous(std::filesystem::current_path())
  {
    namespace fs = std::filesystem;
    std::random_device device;
    m_folder = fs::temp_directory_path() / (prefix + std::to_string(device()));
    fs::create_directories(m_folder);
    fs::current_path(m_folder);
    fs::copy(fs::path(TAVREL_SOURCE_DIR) / "data", "Data", fs::copy_options::recursive);
    SetBaseFolder(".");
    ForgetResolvedPaths();
    SetDisplayBackEnd("null");
    SetAudioBackEnd("capture");
    SetCommandLine("");
    ResetFullScreenSwitch();
  }
  ~CGameDataCopy()
  {
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
  CGameDataCopy(const CGameDataCopy&) = delete;
  CGameDataCopy& operator=(const CGameDataCopy&) = delete;

private:
  std::filesystem::path m_previous;
  std::filesystem::path m_folder;
};
