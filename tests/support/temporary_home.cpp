#include "support/temporary_home.h"

#include <cstdlib>

namespace cw::test {
namespace {

std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void set_variable(const char* name, const std::optional<std::string>& value)
{
#ifdef _WIN32
    // An empty value removes the variable on Windows, which is what "none" asks for there.
    _putenv_s(name, value ? value->c_str() : "");
#else
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
#endif
}

}  // namespace

TemporaryHome::TemporaryHome() : TemporaryHome(std::filesystem::path())
{
}

TemporaryHome::TemporaryHome(const std::filesystem::path& home, std::optional<std::string> appdata)
    : saved_home_(variable("HOME")), saved_appdata_(variable("APPDATA"))
{
    if (home.empty()) {
        folder_.emplace();
        home_ = folder_->path();
    } else {
        home_ = home;
    }
    const std::string home_text = home_.string();
    set_variable("HOME", home_text);
    set_variable("APPDATA", appdata.value_or(home_text));
}

TemporaryHome::~TemporaryHome()
{
    set_variable("HOME", saved_home_);
    set_variable("APPDATA", saved_appdata_);
}

}  // namespace cw::test
