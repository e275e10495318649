/*
 * Runs commands inside a desktop session as compositorUser. UserSession owns a private temporary
 * folder handed to that user, which serves as home, runtime folder and working folder, and it
 * builds setpriv and env command lines so that tool runs, clients and buses start as that user
 * with an environment built from scratch. ShellDesktop's helpers sit on top of runTool: they parse
 * the window JSON the tool prints and poll list-all until a set of titles appears.
 * openSharedWindows then opens the shared clients one at a time, minimises one, sends one away and
 * raises windows until list shows the wanted order.
 */
#include "shell_desktop.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace orvane::testing {

namespace {

// Throws instead of returning null, so callers can read pw_uid and pw_gid straight away.
const passwd& sessionUser() {
  const passwd* user = getpwnam(compositorUser);
  if (user == nullptr)
    throw std::runtime_error(std::string("no user ") + compositorUser);
  return *user;
}

std::filesystem::path newFolder(const std::string& prefix) {
  // mkdtemp fills in the trailing XXXXXX of this writable buffer in place and creates the folder,
  // so the edited pattern is the new folder's path.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a folder for " + prefix);
  return pattern;
}

void handToCompositorUser(const std::filesystem::path& path, unsigned mode) {
  const passwd& user = sessionUser();
  // If chown fails, the short-circuit skips chmod; either failure throws.
  if (chown(path.c_str(), user.pw_uid, user.pw_gid) != 0 || chmod(path.c_str(), mode) != 0)
    throw std::runtime_error("cannot hand " + path.string() + " to " + compositorUser);
}

std::string variableName(const std::string& entry) {
  // With no '=', find gives npos and substr keeps the whole string, so "NAME" and "NAME=value"
  // both yield "NAME".
  return entry.substr(0, entry.find('='));
}

// environment with changes applied: "NAME=value" adds or replaces, "NAME" alone leaves one out.
std::vector<std::string> changed(std::vector<std::string> environment,
                                 const std::vector<std::string>& changes) {
  for (const std::string& change : changes) {
    // Every entry of that name goes, duplicates included, before the change is re-added at the
    // end. Example: {"A=1","B=2"} with {"A=3","B"} gives {"B=2","A=3"} after the first change and
    // {"A=3"} after the second.
    std::erase_if(environment, [&](const std::string& entry) {
      return variableName(entry) == variableName(change);
    });
    if (change.find('=') != std::string::npos)
      environment.push_back(change);
  }
  return environment;
}

}  // namespace

bool compositorUserExists() {
  return getpwnam(compositorUser) != nullptr;
}

// Non-fatal expectations only, so a failed run still returns, with an empty list when the output
// does not parse.
std::vector<ListedWindow> ShellDesktop::listed(const std::string& command) const {
  const ProcessOutcome outcome = runTool({command});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  return parseWindowArray(outcome.out).value_or(std::vector<ListedWindow>{});
}

std::vector<std::string> ShellDesktop::titlesOf(const std::string& command) const {
  return titles(parseWindowArray(runTool({command}).out).value_or(std::vector<ListedWindow>{}));
}

// expected is taken by value so that sorting it leaves the caller's copy alone. Comparing sorted
// lists ignores order but still counts duplicates: {"A","A"} never matches {"A"}.
bool ShellDesktop::comesToShow(std::vector<std::string> expected, double seconds) const {
  std::sort(expected.begin(), expected.end());
  return waitUntil(
      [&] {
        std::vector<std::string> seen = titlesOf("list-all");
        std::sort(seen.begin(), seen.end());
        return seen == expected;
      },
      seconds);
}

void ShellDesktop::waitForWindows(const std::vector<std::string>& expected) const {
  // On timeout, the message comes from a fresh list-all query, not from the last poll.
  if (!comesToShow(expected, sessionHangGuardSeconds))
    throw std::runtime_error("the windows shown were " +
                             ::testing::PrintToString(titlesOf("list-all")));
}

// The folder is made and closed to everyone but compositorUser (0700) before the tool is copied
// into its bin folder; runTool runs that copy.
UserSession::UserSession(const std::string& name) : folder_(newFolder("orvane-" + name)) {
  handToCompositorUser(folder_, 0700);
  tool_ = runnableCopy(toolPath());
}

UserSession::~UserSession() {
  // The client processes are released before their working folder is removed; the error_code keeps
  // remove_all from throwing out of the destructor.
  clients_.clear();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void UserSession::writeFile(const std::filesystem::path& path, const std::string& text,
                            unsigned mode) {
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before ownership changes.
  std::ofstream(path) << text;
  handToCompositorUser(path, mode);
}

std::filesystem::path UserSession::makeFolders(const std::filesystem::path& relative) const {
  std::filesystem::path folder = folder_;
  // Iterating a path yields its parts, so "a/b" makes a and then a/b. An existing folder is not an
  // error, and it is handed over again each time.
  for (const std::filesystem::path& step : relative) {
    folder /= step;
    std::filesystem::create_directory(folder);
    handToCompositorUser(folder, 0755);
  }
  return folder;
}

// setpriv and env exec in place, so the process started is command itself.
std::vector<std::string> UserSession::inSession(const std::vector<std::string>& command,
                                                const std::vector<std::string>& changes) const {
  const passwd& user = sessionUser();
  // The session's folder is the working folder: the clients started inherit it, and the test's
  // own working folder may be closed to the user.
  const std::string folder = folder_.string();
  std::vector<std::string> args = {"/usr/bin/setpriv",
                                   "--reuid=" + std::to_string(user.pw_uid),
                                   "--regid=" + std::to_string(user.pw_gid),
                                   "--clear-groups",
                                   "env",
                                   "-i",
                                   "--chdir=" + folder,
                                   "HOME=" + folder,
                                   "XDG_RUNTIME_DIR=" + folder,
                                   std::string("PATH=") + sessionPath,
                                   "LANG=C.UTF-8"};
  // Changes apply only to environment()'s entries, so "HOME" alone cannot remove the HOME set
  // above.
  const std::vector<std::string> variables = changed(environment(), changes);
  args.insert(args.end(), variables.begin(), variables.end());
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

ProcessOutcome UserSession::runTool(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& environment) const {
  // tool_ is the copy inside the session folder, which the session user can run.
  std::vector<std::string> command = {tool_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return runProcess(inSession(command, environment));
}

void UserSession::installLauncher(const std::string& desktopId) const {
  // The session folder is HOME, so the file lands in HOME's .local/share/applications.
  writeFile(makeFolders(".local/share/applications") / (desktopId + ".desktop"),
            "[Desktop Entry]\nType=Application\nName=" + desktopId + "\nExec=true\n", 0644);
}

void UserSession::startClient(const std::vector<std::string>& command) {
  // Clients stay in clients_ until the session ends.
  clients_.push_back(std::make_unique<BackgroundProcess>(inSession(command)));
}

std::filesystem::path UserSession::copyInto(const std::filesystem::path& file,
                                            const std::filesystem::path& folder, unsigned mode) {
  const std::filesystem::path copy = folder / file.filename();
  // An existing copy of that file name is reused as it is, so the first copy made under a name
  // wins.
  if (!std::filesystem::exists(copy)) {
    std::filesystem::copy_file(file, copy);
    handToCompositorUser(copy, mode);
  }
  return copy;
}

std::string UserSession::runnableCopy(const std::filesystem::path& program) const {
  return copyInto(program, makeFolders("bin"), 0755).string();
}

std::string UserSession::run(const std::vector<std::string>& command) const {
  const ProcessOutcome outcome = runProcess(inSession(command));
  if (outcome.exitStatus != 0)
    throw std::runtime_error(command.front() + " failed with status " +
                             std::to_string(outcome.exitStatus) + ": " + outcome.err + outcome.out);
  return outcome.out;
}

std::unique_ptr<BackgroundProcess> UserSession::startBus(const std::string& socketName) const {
  // --nofork keeps the daemon in the foreground under BackgroundProcess; the socket file appearing
  // in the folder is taken as the sign that it is ready.
  const std::filesystem::path socket = folder_ / socketName;
  auto bus = std::make_unique<BackgroundProcess>(
      inSession({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                 "--address=unix:path=" + socket.string()}));
  if (!waitUntil([&] { return std::filesystem::exists(socket); }, sessionHangGuardSeconds))
    throw std::runtime_error("the bus " + socketName + " did not start");
  return bus;
}

// Which of the new windows a desktop raises depends on when each asked for the focus; raising
// the dialog and then the xterm settles the order. A request the desktop does not act on is sent
// again.
void raiseInTurn(ShellDesktop& desktop, const std::vector<std::string>& listOrder) {
  std::vector<std::string> shown;
  // Each round raises both windows and gives list 5 s to match; the outer wait repeats rounds for
  // up to 240 s (2 × 120). shown keeps the last listing for the error message.
  const auto raised = [&] {
    for (const char* title : {"Dialog window", "X term"})
      desktop.raise(title);
    return waitUntil([&] { return (shown = desktop.titlesOf("list")) == listOrder; }, 5);
  };
  if (!waitUntil(raised, 2 * sessionHangGuardSeconds))
    throw std::runtime_error("the windows raised did not come to the front: " +
                             ::testing::PrintToString(shown));
}

void openSharedWindows(ShellDesktop& desktop, const std::vector<std::string>& listOrder) {
  desktop.installLauncher(terminalAppId);
  // One at a time, each shown before the next opens: sway tiles them in this order, and sway 1.10
  // now and then never shows one of several XWayland windows that map at once.
  std::vector<std::string> shown;
  // The title joins shown before the wait, so each check expects every window opened so far. After
  // up to five 20 s waits, each followed by mapAgain, waitForWindows gets the full guard time and
  // throws if the windows still do not show.
  const auto open = [&](const std::string& title, const std::vector<std::string>& command) {
    desktop.startClient(command);
    shown.push_back(title);
    for (int attempt = 0; attempt < 5 && !desktop.comesToShow(shown, 20); ++attempt)
      desktop.mapAgain(title);
    desktop.waitForWindows(shown);
  };
  open("Wayland Terminal", {"weston-terminal"});
  open("X term", {"xterm", "-T", "X term", "-geometry", "80x24+600+300"});
  // Tools such as xdotool find X11 windows by WM_NAME.
  const std::string testWindow = desktop.runnableCopy(ORVANE_TEST_WINDOW_PATH);
  open("Dialog window",
       {testWindow, "--title", "Dialog window", "--wm-name", "Dialog window", "--type", "DIALOG"});
  open("Panel", {testWindow, "--title", "Panel", "--wm-name", "Panel", "--type", "DOCK",
                 "--geometry", "1280x40+0+760"});
  for (const char* title : {"Minimised window", "Away window"})
    open(title, {testWindow, "--title", title, "--wm-name", title});
  desktop.minimise("Minimised window");
  desktop.sendToSecondDesktop("Away window");
  // Once the desktop has acted on the minimise and the move, list-all no longer shows those two
  // windows.
  desktop.waitForWindows({"Dialog window", "Panel", "Wayland Terminal", "X term"});
  raiseInTurn(desktop, listOrder);
}

}  // namespace orvane::testing
