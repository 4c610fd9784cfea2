/*
 * Loads a plug-in DLL and looks up the six exports the host calls, all or nothing. Load first
 * drops an earlier DLL, then fetches the functions through Resolve, which leaves the name of a
 * missing one in error_. Unload clears both the handle and the function table, so the table keeps
 * no pointer into a freed module.
 */
#include "testhost/PluginLibrary.h"

namespace TarvimoTestHost {

namespace {

template <typename Fn>
bool Resolve(HMODULE module, const char* name, Fn& target, std::wstring& error) {
    target = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!target) {
        error = L"missing export ";
        for (const char* p = name; *p; p++)
            error += static_cast<wchar_t>(*p);
    }
    return target != nullptr;
}

} // namespace

std::wstring DefaultPluginPath() {
    wchar_t exe[MAX_PATH * 4] = {};
    const DWORD n = GetModuleFileNameW(nullptr, exe, static_cast<DWORD>(std::size(exe)));
    std::wstring path(exe, n);
    const size_t slash = path.find_last_of(L"\\/");
    // Keeps the trailing separator; without a separator the folder is empty and the result is a
    // relative path.
    path = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    return path + L"plugins\\Tarvimo\\Tarvimo.dll";
}

bool PluginLibrary::Load(const std::wstring& path) {
    Unload();
    error_.clear();
    module_ = LoadLibraryW(path.c_str());
    if (!module_) {
        error_ = L"cannot load " + path + L" (error " + std::to_wstring(GetLastError()) + L")";
        return false;
    }
    PluginFunctions& f = functions_;
    // The || chain stops at the first missing export, so the message names that one.
    if (!Resolve(module_, "isUnicode", f.isUnicode, error_) || !Resolve(module_, "setInfo", f.setInfo, error_) ||
        !Resolve(module_, "getName", f.getName, error_) ||
        !Resolve(module_, "getFuncsArray", f.getFuncsArray, error_) ||
        !Resolve(module_, "beNotified", f.beNotified, error_) ||
        !Resolve(module_, "messageProc", f.messageProc, error_)) {
        // Leaves error_ alone, so Error() still tells the reason.
        Unload();
        return false;
    }
    return true;
}

void PluginLibrary::Unload() {
    if (module_)
        FreeLibrary(module_);
    module_ = nullptr;
    functions_ = PluginFunctions{};
}

} // namespace TarvimoTestHost
