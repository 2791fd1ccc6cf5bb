#pragma once

namespace memtool {

// Exit codes as the usual command-line GIS tools use them.
enum ExitCode : int { kSuccess = 0, kBadInput = 1, kUsage = 2 };

}  // namespace memtool
