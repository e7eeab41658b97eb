#pragma once

#include <optional>
#include <string>
#include <vector>

/// One row of the gallery's list of screens: how the game is brought to the screen, and what the check must know of
/// it. docs/screens.md explains the steps.
struct ScreenRow {
    std::string name;
    /// The backticked pieces of "How reached", in order.
    std::vector<std::string> steps;
    /// The names or classes of the popups it shows, topmost last.
    std::vector<std::string> popups;
    std::string mustShow;
    int line = 0;

    /// The screen whose run this one continues, or empty when it launches the game itself.
    [[nodiscard]] std::string after() const;
};

/// A node that a rule lets be: a decoration may draw above a popup, a backdrop is the one plain box a popup may hold,
/// a panel names a popup's panel where the largest picture is not it, a hidden label waits out of sight beneath a
/// picture until the game uncovers it.
struct Declaration {
    enum class Kind { Decoration, Backdrop, Panel, Hidden };
    /// A node path where `*` stands for any run of characters.
    std::string pattern;
    Kind kind = Kind::Decoration;
    std::string why;
};

/// A finding accepted for good, with its reason.
struct Exception {
    std::string key;
    std::string why;
};

/// The tables of docs/screens.md. Other text in the file is left alone.
struct ScreenTable {
    std::vector<ScreenRow> screens;
    std::vector<Declaration> declarations;
    std::vector<Exception> exceptions;

    /// None, with the reason on the error stream, when a table row cannot be read.
    static std::optional<ScreenTable> parse(const std::string& markdown, const std::string& fileName);
    static std::optional<ScreenTable> load(const std::string& path);

    [[nodiscard]] const ScreenRow* find(const std::string& name) const;
    /// The rows from the launch up to this one, each continuing the one before.
    [[nodiscard]] std::vector<const ScreenRow*> chainOf(const ScreenRow& row) const;
    [[nodiscard]] bool isDeclared(const std::string& path, Declaration::Kind kind) const;
    [[nodiscard]] const Exception* exceptionFor(const std::string& key) const;
};

/// Whether `text` matches `pattern`, in which `*` stands for any run of characters, slashes included.
bool matchesPattern(const std::string& pattern, const std::string& text);
