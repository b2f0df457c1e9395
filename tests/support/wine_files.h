// Scratch files and folders for tests.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A fresh, empty folder below the system's temporary folder, removed again on destruction.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    // The same below `parent` (a folder on another drive, for one).
    ScratchFolder(const std::string& name, const std::string& parent);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }
    bool Write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);
bool CopyFileTo(const std::string& from, const std::string& to);
bool Exists(const std::string& path);
bool Exists(const std::wstring& path);
// Adds `line` and a line feed at the end of the file (made when missing), so
// that a process and its children can write one log in turn.
void AppendLine(const std::string& path, const std::string& line);

}  // namespace testing_support
