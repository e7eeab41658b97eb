#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

/// Another program run beside a test: started with its output and errors in one file, which the test watches.
namespace ChildProgram {

/// Starts `program` with `arguments`; its output and errors go to `outputPath`. 0 when it could not be started.
pid_t start(const std::string& program, const std::vector<std::string>& arguments, const std::string& outputPath);

/// Waits until the file holds `text`, for `seconds` at the most; whether it came.
bool await(const std::string& outputPath, const std::string& text, int seconds);

} // namespace ChildProgram
