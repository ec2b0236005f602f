# Cross build for arm64 with Debian's cross compiler and the libraries of Debian's arm64
# architecture (dpkg --add-architecture arm64; the :arm64 -dev packages). The programs
# run under qemu-aarch64 -L / (scripts/cross-check.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Debian's multiarch layout: the arm64 libraries in /usr/lib/aarch64-linux-gnu, the
# headers shared in /usr/include.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
# The arm64 libc of the machine (libc6:arm64) with its loader in /lib: the cross
# toolchain's own copy under /usr/aarch64-linux-gnu differs from it and hangs threads.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} /)
