// Sets an environment variable for a test and restores it afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tresk::testing {

// The constructor copies the old value before it overwrites the variable, and the destructor
// writes that copy back or unsets a variable that did not exist, so nested instances for one name
// must end in reverse order.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (m_old) {
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

}  // namespace tresk::testing
