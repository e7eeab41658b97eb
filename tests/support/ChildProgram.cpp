/*
 * Starts a program with both its outputs sent to one file, then polls that file until a text turns
 * up or time runs out.
 */
#include "tests/support/ChildProgram.h"

#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

pid_t ChildProgram::start(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& outputPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncating drops the output of an earlier run, which await() could otherwise mistake for
    // this one's.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of words, so words must be complete before the first is
    // taken and must outlive the spawn.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : 0;
}

bool ChildProgram::await(const std::string& outputPath, const std::string& text, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The file is read before the deadline is checked, so even a wait of 0 seconds looks once.
    while (engine::FileUtils::readFile(outputPath).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
