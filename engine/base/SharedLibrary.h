#pragma once

#include <string>

namespace engine {

/// A shared library opened as the program runs, for what only some runs use (the network, sound): a run that never
/// needs it never maps the library nor everything it pulls in. An opened library stays for the life of the process,
/// as the C libraries behind it keep exit handlers and threads of their own.
class SharedLibrary {
public:
    SharedLibrary() = default;
    /// Opens `soname`; a library that cannot be opened logs "cannot open <soname>: <reason>" under `tag` and the
    /// object stays closed.
    SharedLibrary(const char* tag, const char* soname);

    [[nodiscard]] bool isOpen() const { return m_handle != nullptr; }
    [[nodiscard]] const std::string& getName() const { return m_name; }

    /// Points `function` at the library's `symbol`. False, with "<soname> has no <symbol>" logged, when the library
    /// lacks it; false without a line when the library is closed.
    template <class Function>
    bool find(const char* symbol, Function*& function) const {
        function = reinterpret_cast<Function*>(address(symbol));
        return function != nullptr;
    }

private:
    [[nodiscard]] void* address(const char* symbol) const;

    std::string m_tag;
    std::string m_name;
    void* m_handle = nullptr;
};

} // namespace engine
