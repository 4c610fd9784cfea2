#pragma once

// A plug-in DLL loaded and its six functions resolved, as the host does it.

#include "testhost/StandInHost.h"

#include <string>

namespace TarvimoTestHost {

// <folder of this exe>\plugins\Tarvimo\Tarvimo.dll
std::wstring DefaultPluginPath();

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary() { Unload(); }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // False, with Error(), when the DLL does not load or lacks a function.
    bool Load(const std::wstring& path);
    void Unload();

    bool Loaded() const { return module_ != nullptr; }
    HMODULE Module() const { return module_; }
    const PluginFunctions& Functions() const { return functions_; }
    const std::wstring& Error() const { return error_; }

private:
    HMODULE module_ = nullptr;
    PluginFunctions functions_;
    std::wstring error_;
};

} // namespace TarvimoTestHost
