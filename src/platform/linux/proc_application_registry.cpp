/*
 * Names the application a process belongs to by reading its directory under a given proc root.
 * bundleIdentifier tries sources in a fixed order: the Flatpak sandbox's application name, a snap
 * name from the process's cgroups, a desktop file a launcher recorded for this very process, an
 * app id a window source saw for it, and last the executable's file name. The first non-empty
 * answer wins. An unreadable file gives nothing, so a process that has exited or cannot be read
 * falls through to the next source and finally to an empty optional.
 */
#include "platform/linux/proc_application_registry.h"

#include <cstdint>
#include <string_view>

#include "platform/linux/desktop_file_ids.h"
#include "platform/linux/proc_files.h"

namespace orvane {

namespace {

// Caps on how much of a proc file is read; a longer file is cut at the cap rather than rejected.
// The environment block gets a larger cap than other files.
constexpr std::size_t smallFileBytes = 64 * 1024;
constexpr std::size_t environmentBytes = 1024 * 1024;

std::string_view fileName(std::string_view path) {
  // With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
  return path.substr(path.rfind('/') + 1);
}

// An empty value counts as absent, so bundleIdentifier moves on to its next source.
std::optional<std::string> nonEmpty(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  return std::string(text);
}

// The name key of the [Application] group of the sandbox's .flatpak-info.
std::optional<std::string> flatpakId(const std::string& directory) {
  const auto info = readSmallFile(directory + "/root/.flatpak-info", smallFileBytes);
  if (!info)
    return std::nullopt;
  std::string_view rest = *info;
  bool inApplication = false;
  while (!rest.empty()) {
    const std::string_view line = trimmed(rest.substr(0, rest.find('\n')));
    rest.remove_prefix(std::min(rest.size(), rest.find('\n') + 1));
    // A section header switches inApplication. For "name = app.id", substr(4) is " = app.id",
    // trimming gives "= app.id", and the value after the '=' trims to "app.id". A key such as
    // "names=x" leaves "s=x", which does not start with '=', so it is skipped.
    if (line.starts_with('['))
      inApplication = line == "[Application]";
    else if (inApplication && line.starts_with("name") && trimmed(line.substr(4)).starts_with('='))
      return nonEmpty(trimmed(trimmed(line.substr(4)).substr(1)));
  }
  return std::nullopt;
}

// Snapd runs each snap application in a cgroup named snap.<name>.<app>... ending in .scope or
// .service.
std::optional<std::string> snapOfUnit(std::string_view unit) {
  // For "snap.hello.hello.service", removing the prefix leaves "hello.hello.service", and the text
  // before the first dot gives "hello".
  if (!unit.starts_with("snap.") || !(unit.ends_with(".scope") || unit.ends_with(".service")))
    return std::nullopt;
  unit.remove_prefix(std::string_view("snap.").size());
  return nonEmpty(unit.substr(0, unit.find('.')));
}

std::optional<std::string> snapName(const std::string& directory) {
  const auto cgroups = readSmallFile(directory + "/cgroup", smallFileBytes);
  if (!cgroups)
    return std::nullopt;
  std::string_view rest = *cgroups;
  while (!rest.empty()) {
    // Each cgroup line is split at every slash and newline, so each path component is tested as a
    // unit name on its own.
    const std::size_t end = rest.find_first_of("/\n");
    if (auto name = snapOfUnit(rest.substr(0, end)))
      return name;
    rest.remove_prefix(std::min(rest.size(), end + 1));
  }
  return std::nullopt;
}

std::optional<std::string_view> environmentValue(std::string_view environment,
                                                 std::string_view name) {
  while (!environment.empty()) {
    const std::string_view entry = environment.substr(0, environment.find('\0'));
    environment.remove_prefix(std::min(environment.size(), entry.size() + 1));
    // The '=' must follow the name directly. When looking for GIO_LAUNCHED_DESKTOP_FILE, the entry
    // "GIO_LAUNCHED_DESKTOP_FILE_PID=123" has '_' at that spot and is skipped.
    if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
      return entry.substr(name.size() + 1);
  }
  return std::nullopt;
}

// The launcher's desktop file counts only for the process it launched, not for that process's
// children, which inherit the variable.
std::optional<std::string> launchedDesktopId(const std::string& directory, std::int32_t processId) {
  const auto environment = readSmallFile(directory + "/environ", environmentBytes);
  if (!environment)
    return std::nullopt;
  const auto file = environmentValue(*environment, "GIO_LAUNCHED_DESKTOP_FILE");
  const auto launched = environmentValue(*environment, "GIO_LAUNCHED_DESKTOP_FILE_PID");
  // Both variables must be set, and the recorded pid must equal this process's id as decimal text,
  // for example "1234" for 1234; any mismatch falls through to the next source.
  if (!file || !launched || *launched != std::to_string(processId))
    return std::nullopt;
  // "/usr/share/applications/org.x.App.desktop" gives "org.x.App"; a name without the suffix is
  // kept as it is.
  std::string_view name = fileName(*file);
  if (name.ends_with(".desktop"))
    name.remove_suffix(std::string_view(".desktop").size());
  return nonEmpty(name);
}

std::optional<std::string> executableName(const std::string& directory) {
  const auto target = readLink(directory + "/exe");
  if (!target)
    return std::nullopt;
  std::string_view path = *target;
  // The kernel appends " (deleted)" to the link of an executable removed since the process
  // started; stripping it keeps the file's own name.
  if (path.ends_with(" (deleted)"))
    path.remove_suffix(std::string_view(" (deleted)").size());
  return nonEmpty(fileName(path));
}

// Each operation asks through a RegistryMemo, so a process is read once per run.
class ProcApplicationRegistry : public ApplicationRegistry {
 public:
  ProcApplicationRegistry(std::string procRoot, LauncherSources launchers)
      : procRoot_(std::move(procRoot)), launchers_(std::move(launchers)) {}

  std::optional<std::string> bundleIdentifier(std::int32_t processId) override {
    // processDirectory gives an empty path for an id of zero or less, so such processes get no
    // identifier.
    const std::string directory = processDirectory(procRoot_, processId);
    if (directory.empty())
      return std::nullopt;
    if (auto id = flatpakId(directory))
      return id;
    if (auto id = snapName(directory))
      return id;
    if (auto id = launchedDesktopId(directory, processId))
      return id;
    if (auto id = launcherAppId(processId))
      return id;
    return executableName(directory);
  }

 private:
  std::optional<std::string> launcherAppId(std::int32_t processId) const {
    if (!launchers_.appIds)
      return std::nullopt;
    // A seen app id is used only when namesDesktopFile accepts it for the configured desktop file
    // folders; otherwise the executable's name decides.
    const auto seen = launchers_.appIds->find(static_cast<std::uint32_t>(processId));
    if (seen == launchers_.appIds->end() ||
        !namesDesktopFile(seen->second, launchers_.desktopFileFolders))
      return std::nullopt;
    return seen->second;
  }

  std::string procRoot_;
  LauncherSources launchers_;
};

}  // namespace

std::unique_ptr<ApplicationRegistry> makeProcApplicationRegistry(std::string procRoot,
                                                                 LauncherSources launchers) {
  return std::make_unique<ProcApplicationRegistry>(std::move(procRoot), std::move(launchers));
}

}  // namespace orvane
