#pragma once
// A fresh folder under the system's temporary folder, made the current and
// base folder for a benchmark whose scene loads pictures from "Cache/", and
// removed with everything in it on destruction.

#include "core/FileHandle.h"
#include "core/PathResolver.h"

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class CBenchFolder
{
public:
  CBenchFolder() : m_previous(std::filesystem::current_path())
  {
    m_folder = std::filesystem::temp_directory_path() / ("tavrel-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
    SetBaseFolder(".");
    ForgetResolvedPaths();
  }
  ~CBenchFolder()
  {
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
  CBenchFolder(const CBenchFolder&) = delete;
  CBenchFolder& operator=(const CBenchFolder&) = delete;

private:
  std::filesystem::path m_previous;
  std::filesystem::path m_folder;
};
