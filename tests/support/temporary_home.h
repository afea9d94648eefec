#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "support/data_fixture.h"

namespace cw::test {

// Points HOME and APPDATA at a folder for the guard's life and puts back what they were
// after it, so that no test reads or writes the user's own settings and no test leaves its
// environment to the next one.
class TemporaryHome {
public:
    // A fresh temporary folder, removed with the guard.
    TemporaryHome();
    // A folder of the caller's; `appdata` is what APPDATA holds meanwhile (HOME's folder when
    // none is given).
    explicit TemporaryHome(const std::filesystem::path& home, std::optional<std::string> appdata = std::nullopt);
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const { return home_; }

private:
    std::optional<TempFolder> folder_;
    std::filesystem::path home_;
    std::optional<std::string> saved_home_;
    std::optional<std::string> saved_appdata_;
};

}  // namespace cw::test
