// TestHost.exe: the stand-in host as a program a person (or a script) runs.
//
//   TestHost.exe [--open <file>]... [--plot] [--plugin <dll>]
//                [--screenshot <png>] [--exit-after <ms>]
//
// --open opens a file (C and C++ extensions get the cpp lexer, anything else
// the plain one); --plot runs the plug-in's first command once the host is
// ready; --exit-after waits, saves the --screenshot PNG and exits the way the
// host does. Without --exit-after it runs until its window is closed.

#include "testhost/StandInHost.h"

#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace TarvimoTestHost;

namespace {

struct CommandLine {
    std::vector<std::wstring> files;
    bool plot = false;
    std::wstring plugin;
    std::wstring screenshot;
    long exitAfterMs = -1;
    std::wstring error;
};

CommandLine Parse() {
    CommandLine line;
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc; i++) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--open" && hasValue)
            line.files.push_back(argv[++i]);
        else if (arg == L"--plot")
            line.plot = true;
        else if (arg == L"--plugin" && hasValue)
            line.plugin = argv[++i];
        else if (arg == L"--screenshot" && hasValue)
            line.screenshot = argv[++i];
        else if (arg == L"--exit-after" && hasValue)
            line.exitAfterMs = std::wcstol(argv[++i], nullptr, 10);
        else
            line.error = L"unknown or incomplete argument: " + arg;
    }
    LocalFree(argv);
    return line;
}

} // namespace

int wmain() {
    const CommandLine line = Parse();
    if (!line.error.empty()) {
        fwprintf(stderr, L"TestHost: %ls\n", line.error.c_str());
        return 2;
    }
    StandInHost host;
    StartOptions options;
    options.pluginPath = line.plugin;
    int status = 0;
    for (const std::wstring& file : line.files) {
        if (std::optional<DocumentSpec> document = ReadDocument(file)) {
            options.documents.push_back(std::move(*document));
        } else {
            fwprintf(stderr, L"TestHost: cannot read %ls\n", file.c_str());
            status = 1;
        }
    }
    if (!host.Start(options))
        fwprintf(stderr, L"TestHost: %ls\n", host.LastError().c_str());
    if (line.plot)
        host.PostCommand(0);

    const DWORD start = GetTickCount();
    host.PumpUntil(
        [&] {
            return host.CloseRequested() ||
                   (line.exitAfterMs >= 0 && GetTickCount() - start >= static_cast<DWORD>(line.exitAfterMs));
        },
        INFINITE);
    if (!line.screenshot.empty() && !host.SavePng(line.screenshot)) {
        fwprintf(stderr, L"TestHost: cannot save %ls\n", line.screenshot.c_str());
        status = 1;
    }
    host.Exit();
    return status;
}
