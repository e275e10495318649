/*
 * Mutes standard error while a QuietStandardError lives, by pointing descriptor 2 at /dev/null and
 * restoring a saved copy when it dies; silenceLeptonica instead mutes Leptonica at its source.
 */
#include "platform/tesseract/quiet_stderr.h"

#include <allheaders.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

namespace orvane {

namespace {

void discardMessage(const char*) {}

}  // namespace

QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0)
    return;
  // A failed copy or a failed redirect leaves saved_ at -1, so the destructor then restores
  // nothing.
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0 && dup2(null, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(null);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0)
    return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

void silenceLeptonica() {
  setMsgSeverity(L_SEVERITY_NONE);
  leptSetStderrHandler(discardMessage);
}

}  // namespace orvane
