# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 builds of the libraries
# (multiarch: dpkg --add-architecture arm64, then the :arm64 dev packages; scripts/deps arm64 installs them).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The :arm64 packages install under /usr/lib/aarch64-linux-gnu, not the cross sysroot, so / is a root too.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the arm64 .pc files only (headers are shared between architectures).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Tests (and their discovery) run under user-mode emulation. No -L: with the cross sysroot as its root the
# cross loader meets the multiarch libc and the first thread start spins forever.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
