#pragma once

#include <functional>

namespace ZelkTest {

// Runs the work in a child process that has no more power over files than
// their owner: CI runs as root, which may delete from read-only folders and
// change any file's mode, so there the child gives up root's file
// capabilities. Answers the work's result.
bool runAsPlainOwner(const std::function<bool()>& work);

} // namespace ZelkTest
