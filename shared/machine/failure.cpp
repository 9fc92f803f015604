/*
 * Reports errors by throwing PlatformFailure with a failure number, which for a failed system call
 * is derived from errno.
 */
#include "shared/machine/failure.h"

#include <cerrno>

namespace parade {

// Never returns, so callers can use it as a guard and go on without an else.
void Fail(int number) {
  throw PlatformFailure{number};
}

// Several errno values share one number, and unlisted ones become kDeviceFault.
int FailureNumberFromErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return failure::kFileNotFound;
    case ENOTDIR:
      return failure::kPathNotFound;
    case EEXIST:
    case ENOTEMPTY:
      return failure::kFileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return failure::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOLCK:  // a file system that keeps no locks
      return failure::kPermissionDenied;
    case ENAMETOOLONG:
    case EINVAL:
      return failure::kBadFileNameOrNumber;
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case ELOOP:
    case EXDEV:  // a link out of the root
      return failure::kPathFileAccessError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return failure::kDiskNotReady;
    case EIO:
      return failure::kDeviceIoError;
    default:
      return failure::kDeviceFault;
  }
}

// Call it straight after the failed call, before anything else can overwrite errno.
void FailFromErrno() {
  Fail(FailureNumberFromErrno(errno));
}

}  // namespace parade
