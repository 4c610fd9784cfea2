#pragma once

// Helpers shared by the plug-in's tests: folders of their own under the
// temporary folder, text conversion for messages, and a fixture owning the
// stand-in host with the real DLL loaded.

#include "testhost/StandInHost.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace TarvimoTests {

// A new, empty folder under the temporary folder, removed by the fixture.
inline std::filesystem::path NewTempFolder() {
    static int counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::filesystem::path folder =
        std::filesystem::path(temp) / (L"tarvimo-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter));
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string Narrow(const std::wstring& text) {
    return std::filesystem::path(text).string();
}

class HostTest : public ::testing::Test {
protected:
    // Starts with a configuration folder of the test's own unless the
    // options name one.
    void StartHost(TarvimoTestHost::StartOptions options = {}) {
        if (!options.configDir)
            options.configDir = (Folder() / L"config").wstring();
        ASSERT_TRUE(host.Start(options)) << Narrow(host.LastError());
    }

    const std::filesystem::path& Folder() {
        if (folder_.empty())
            folder_ = NewTempFolder();
        return folder_;
    }

    void TearDown() override {
        host.Exit();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    TarvimoTestHost::StandInHost host;

private:
    std::filesystem::path folder_;
};

} // namespace TarvimoTests
