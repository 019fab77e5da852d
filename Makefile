# make test: install dependencies, build, run every test.
# make run:  install dependencies, build, start the app (comes with the window).

BUILD_DIR ?= build/test
JOBS ?= $(shell nproc)
SANITIZE ?= ON

# The ccache settings themselves come with the compiler launcher (CMakeLists.txt).
export CCACHE_MAXSIZE ?= 10G

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DKESTROV_WERROR=ON -DKESTROV_SANITIZE=$(SANITIZE) -DKESTROV_DEV_BUILD=ON

.PHONY: test setup configure build check format format-check

test: setup format-check build check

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

# Every C++ file as .clang-format has it.
format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
