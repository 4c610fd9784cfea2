#pragma once

// File work of the settings files: whole-file reads, writes that replace a
// file only once the new one is complete, and backups of unreadable files.

#include <string>

namespace TarvimoViewForm {

bool FileExists(const std::wstring& path); // an existing file, not a folder
// A file too large for the memory left throws std::bad_alloc.
bool ReadFileBytes(const std::wstring& path, std::string& bytes);

// Writes to a temporary file in the same folder and moves it over `path`
// when complete; on failure the old file stays as it was.
bool WriteFileReplacing(const std::wstring& path, const std::string& bytes);

// Moves the file at `path` aside to the first free name of `path`.bak,
// `path`.bak2 ... `path`.bak99, never over an existing backup. False when
// nothing could be moved aside (the caller then must not write over `path`).
bool KeepBackup(const std::wstring& path);

// %APPDATA%\Tarvimo, created when missing; empty when there is no such folder.
std::wstring SettingsFolder();

// The folder that holds `path`, "." for a bare name.
std::wstring FolderOf(const std::wstring& path);
std::wstring ChangeExtension(const std::wstring& path, const std::wstring& extension);

} // namespace TarvimoViewForm
