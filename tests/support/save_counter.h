#pragma once

namespace cw::test {

// Counts the writes of the settings file from its construction on, by watching the data
// folder for the file being closed after writing or renamed into place (Linux inotify).
// It sees the program's saves without any hook in the program.
class SaveCounter {
public:
    SaveCounter();
    ~SaveCounter();
    SaveCounter(const SaveCounter&) = delete;
    SaveCounter& operator=(const SaveCounter&) = delete;

    // Saves seen since construction or the latest reset.
    int count();
    void reset();

private:
    int inotify_fd_ = -1;
    int saves_ = 0;
};

}  // namespace cw::test
