/*
 * Helpers for reading a whole file, replacing one through a temporary file, and setting an old one
 * aside under a backup name. Failures of the system calls come back as false or an empty string,
 * not as exceptions. KeepBackup renames the original, so after it has moved a file the path is
 * free until WriteFileReplacing puts new content there.
 */
#include "forms/SettingsFile.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <climits>

namespace TarvimoViewForm {

bool FileExists(const std::wstring& path) {
    // A NUL would end the name early and ask about another file.
    if (path.empty() || path.size() >= 32767 || path.find(L'\0') != std::wstring::npos)
        return false;
    // A folder of that name gives false, and so does a file whose attributes cannot be read.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// Closes the handle however the reader leaves (a failed allocation too).
struct FileHandle {
    HANDLE handle;
    ~FileHandle() {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null, so that is the value to
        // test for.
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

} // namespace

bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    if (path.find(L'\0') != std::wstring::npos)
        return false; // the name would end early, at another file
    // Full sharing lets the file be read while another program has it open for writing. Its length
    // can therefore change during the read, which the loop below allows for.
    const FileHandle file{CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.handle, &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > bytes.max_size())
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        // ReadFile counts in a DWORD, so large files are read in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file.handle, bytes.data() + done, chunk, &read, nullptr)) {
            bytes.clear();
            return false;
        }
        if (read == 0)
            break; // the file became shorter meanwhile
        done += read;
    }
    // If 1000 bytes were expected and the file ended after 600, the result is those 600 and still
    // a success. A read error, by contrast, discards everything.
    bytes.resize(done);
    return true;
}

// "C:\jobs\a.nc" gives "C:\jobs", "C:\a.nc" gives "C:\", and a bare "a.nc" gives ".".
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    // A root keeps its separator: "C:" alone names the drive's current folder.
    const bool root = slash == 0 || (slash == 2 && path[1] == L':');
    return path.substr(0, root ? slash + 1 : slash);
}

std::wstring ChangeExtension(const std::wstring& path, const std::wstring& extension) {
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.find_last_of(L'.');
    // A dot before the last separator belongs to a folder: in "C:\v1.2\part" nothing is cut and
    // the extension is appended. The extension brings its own dot.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return path + extension;
    return path.substr(0, dot) + extension;
}

bool WriteFileReplacing(const std::wstring& path, const std::string& bytes) {
    // The content goes out in a single WriteFile call, whose length is a DWORD.
    if (path.empty() || bytes.size() > UINT_MAX)
        return false;
    wchar_t temp[MAX_PATH + 1]{};
    const std::wstring folder = FolderOf(path);
    // A unique name in the target's folder, so that the final move is a rename.
    if (!GetTempFileNameW(folder.c_str(), L"tvm", 0, temp))
        return false;
    // GetTempFileNameW has already created the file, so it is opened over the existing one and
    // must be deleted on every failure from here on.
    HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(temp);
        return false;
    }
    DWORD written = 0;
    bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    // The call stands before "&& ok" so that flushing and closing happen even after a failed
    // write. The other order would skip CloseHandle and leave the file open, and then it could not
    // be deleted.
    ok = FlushFileBuffers(file) && ok;
    ok = CloseHandle(file) && ok;
    // The handle was opened without sharing, so the rename has to wait until it is closed. Until
    // this step the old target is untouched.
    if (ok)
        ok = MoveFileExW(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        DeleteFileW(temp);
    return ok;
}

bool KeepBackup(const std::wstring& path) {
    if (!FileExists(path))
        return true; // nothing to keep
    // "a.xml" becomes "a.xml.bak", then "a.xml.bak2" up to "a.xml.bak99". With all names taken, or
    // no rename succeeding, the result is false and the original stays in place.
    for (int n = 1; n <= 99; ++n) {
        const std::wstring backup = path + L".bak" + (n == 1 ? std::wstring() : std::to_wstring(n));
        if (GetFileAttributesW(backup.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        // Without MOVEFILE_REPLACE_EXISTING a backup that appeared meanwhile stays.
        if (MoveFileExW(path.c_str(), backup.c_str(), MOVEFILE_WRITE_THROUGH))
            return true;
    }
    return false;
}

std::wstring SettingsFolder() {
    PWSTR roaming = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming)) && roaming) {
        folder = std::wstring(roaming) + L"\\Tarvimo";
        CreateDirectoryW(folder.c_str(), nullptr); // fails harmlessly when it exists
    }
    // The buffer must be released whether or not the lookup succeeded; a null pointer is accepted.
    // The returned folder is empty if the lookup failed.
    CoTaskMemFree(roaming);
    return folder;
}

} // namespace TarvimoViewForm
