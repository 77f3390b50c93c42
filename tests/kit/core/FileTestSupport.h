#pragma once
// A fresh temporary folder made current for one test, with the file layer's
// process-wide state (base folder, mounted archives) reset around it.

#include "core/ArchiveTree.h"
#include "core/FileHandle.h"
#include "core/PathResolver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class CFileTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_previous = std::filesystem::current_path();
    std::random_device device;
    m_folder = std::filesystem::temp_directory_path() / ("tavrel-files-" + std::to_string(device()));
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
    SetBaseFolder(".");
    ForgetResolvedPaths();
  }

  void TearDown() override
  {
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }

  static void WriteFile(const std::string& path, const std::string& content)
  {
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
      std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream(path, std::ios::binary) << content;
  }

  static std::string ReadFile(const std::string& path)
  {
    std::ifstream input(path, std::ios::binary);
    std::stringstream content;
    content << input.rdbuf();
    return content.str();
  }

  // Runs a shell command in the current folder; true when it exits with 0.
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

  // The output of a command (for `unzip -p`).
  static std::string Capture(const std::string& command)
  {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      std::size_t got;
      while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, got);
      }
      pclose(pipe);
    }
    return output;
  }

  // Everything a file handle reads from the name.
  static std::string ReadThroughHandle(const char* name, std::uint32_t flags = kOpenRead)
  {
    CFileHandle handle;
    if (!handle.Open(name, flags)) {
      return "<missing>";
    }
    std::string content(static_cast<std::size_t>(std::max(handle.GetSize(), 0)), '\0');
    content.resize(handle.Read(content.data(), static_cast<std::uint32_t>(content.size())));
    return content;
  }

  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
};
