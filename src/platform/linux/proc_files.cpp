/*
 * Reads files and links in a proc tree whose root the caller passes. Each failure comes back as an
 * empty optional or an empty string, so callers can fall through to other sources.
 */
#include "platform/linux/proc_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace orvane {

std::optional<std::string> readSmallFile(const std::string& path, std::size_t maxBytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  std::string content;
  char chunk[4096];
  bool failed = false;
  while (content.size() < maxBytes) {
    // Reads in 4096-byte chunks, never past maxBytes, so a longer file is returned cut at
    // maxBytes. An interrupted read is retried.
    const ssize_t count = read(fd, chunk, std::min(sizeof chunk, maxBytes - content.size()));
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0) {
      // A count of zero is end of file. A negative count is a read error, and it discards
      // everything read so far.
      failed = count < 0;
      break;
    }
    content.append(chunk, static_cast<std::size_t>(count));
  }
  close(fd);
  if (failed)
    return std::nullopt;
  return content;
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos)
    return {};
  // "  name\n" gives "name"; text made only of blanks gives an empty view.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<std::string> readLink(const std::string& path) {
  std::string target(4096, '\0');
  const ssize_t length = readlink(path.c_str(), target.data(), target.size());
  // readlink adds no terminator and does not report truncation, so a target filling all 4096 bytes
  // is treated as unreadable.
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
    return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

std::string processDirectory(const std::string& procRoot, std::int64_t processId) {
  if (processId <= 0)
    return {};
  return procRoot + "/" + std::to_string(processId);
}

std::optional<std::string> processName(const std::string& procRoot, std::int64_t processId) {
  const std::string directory = processDirectory(procRoot, processId);
  if (directory.empty())
    return std::nullopt;
  auto name = readSmallFile(directory + "/comm", 256);
  if (!name)
    return std::nullopt;
  // comm ends its name with a newline, which is dropped. An empty name then counts as none.
  if (!name->empty() && name->back() == '\n')
    name->pop_back();
  if (name->empty())
    return std::nullopt;
  return name;
}

}  // namespace orvane
