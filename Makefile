# make test: install dependencies, build, run every test.
# make run:  install dependencies, build, start the app (comes with the window).

BUILD_DIR ?= build/test
JOBS ?= $(shell nproc)
SANITIZE ?= ON

# ccache keyed on paths relative to the clone, so a clone in another folder
# (CI's) reuses what this one compiled.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE ?= 10G

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DKESTROV_WERROR=ON -DKESTROV_SANITIZE=$(SANITIZE)

.PHONY: test setup configure build check format

test: setup build check

setup:
	@scripts/setup

configure:
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

check:
	@cd $(BUILD_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i
