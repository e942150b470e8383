/*
 * Starts a probe program from this test binary's folder with the argument 7 and collects its
 * standard output through an inheritable pipe. It checks that the process ends with exit code 7
 * and that it printed its plug-in release line before exiting.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace {

TEST(EngineExit, TheAppEndsTheProcessWithItsCodeAfterThePlugInsLetGo) {
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  const std::filesystem::path probe =
      std::filesystem::path(program).parent_path() / L"engine_exit_probe.exe";
  std::wstring commandLine = L"\"" + probe.wstring() + L"\" 7";

  SECURITY_ATTRIBUTES attributes{sizeof(attributes), nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, &attributes, 0));
  // Only the write end is meant for the child, so the read end is made non-inheritable before the
  // process starts.
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             nullptr, &startup, &process));
  // The parent's copy of the write end must be closed. Otherwise ReadFile would never see the pipe
  // end when the child exits, and the loop would block.
  CloseHandle(write);
  std::string output;
  char buffer[256];
  DWORD count = 0;
  // ReadFile fails, or reads nothing, once every write end is closed, and that ends the loop.
  while (ReadFile(read, buffer, sizeof(buffer), &count, nullptr) && count > 0) {
    output.append(buffer, count);
  }
  CloseHandle(read);
  // The guard only keeps a hung probe from holding the test run.
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 30'000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(exitCode, 7u);
  std::erase(output, '\r');  // the probe's standard output is in text mode
  EXPECT_EQ(output, "plug-in released\n");
}

}  // namespace
