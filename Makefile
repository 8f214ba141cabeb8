# Thin wrapper over CMake. Every target first installs missing Debian packages.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The CI builds treat warnings as errors, so that a warning of either compiler fails them.
CI_FLAGS = -DVORU_WERROR=ON
# The test executables whose tests carry the "threads" label.
TSAN_TESTS = platform_engine_thread_tests velmo_core_thread_tests voru_net_thread_tests

.PHONY: all deps build run test san-configure test-asan test-tsan test-clang test-determinism golden-native test-golden-o0 test-golden-aarch64 bench fuzz format format-check clean

all: build

deps:
	@scripts/install-deps

build/build.ninja: | deps
	cmake -S . -B build -G Ninja $(CMAKE_FLAGS)

# CMAKE_FLAGS given to an existing build folder are applied to it (and stay in its cache).
build: deps build/build.ninja
	$(if $(CMAKE_FLAGS),cmake -S . -B build -G Ninja $(CMAKE_FLAGS))
	cmake --build build -j $(JOBS)

run: deps build/build.ninja
	cmake --build build -j $(JOBS) --target voru
	./build/apps/voru $(ARGS)

test: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

# Tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a folder of their own,
# built with Clang (warnings as errors under CI_FLAGS). The same folder holds the fuzz
# harnesses (below): one sanitizer build serves both, and it is the Clang build of the
# tests too. Optimised: under the sanitizers the tests take an eighth of their -O0 time.
SAN_DIR = build-asan
san-configure: deps
	CC=clang CXX=clang++ cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORU_FUZZ=ON \
	  -DVORU_BUILD_BENCH=OFF $(CI_FLAGS)

test-asan: san-configure
	cmake --build $(SAN_DIR) -j $(JOBS)
	ctest --test-dir $(SAN_DIR) --output-on-failure -j $(JOBS)

# Tests that cross threads, under ThreadSanitizer.
test-tsan: deps
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORU_BUILD_BENCH=OFF $(CI_FLAGS) \
	  -DVORU_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS) --target $(TSAN_TESTS)
	ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -L threads

# The tests built with Clang (Debian's clang++), warnings as errors, in a folder of their own.
test-clang: deps
	cmake -S . -B build-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVORU_BUILD_BENCH=OFF $(CI_FLAGS)
	cmake --build build-clang -j $(JOBS)
	ctest --test-dir build-clang --output-on-failure -j $(JOBS)

# Determinism: the golden-hash program (the golden shots and only what they need, in a
# build of its own: apps/golden-hash) built at -O0, and built for aarch64 and run under
# qemu, prints exactly what the native optimised one prints, whose hashes the golden tests
# check against their expected values.
test-determinism: test-golden-o0 test-golden-aarch64
	@echo "test-determinism: -O0 and aarch64 give the golden hashes"

# What both halves compare against: the native optimised program's output.
golden-native: deps build/build.ninja
	cmake --build build -j $(JOBS) --target voru_golden_hash
	./build/apps/voru_golden_hash content > build/golden-native.txt

test-golden-o0: golden-native
	cmake -S apps/golden-hash -B build-o0 -G Ninja -DCMAKE_BUILD_TYPE=Debug $(CI_FLAGS)
	cmake --build build-o0 -j $(JOBS)
	build-o0/voru_golden_hash content > build-o0/golden-o0.txt
	diff -u build/golden-native.txt build-o0/golden-o0.txt

test-golden-aarch64: golden-native
	cmake -S apps/golden-hash -B build-aarch64 -G Ninja $(CI_FLAGS) \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-aarch64-linux-gnu.cmake
	cmake --build build-aarch64 -j $(JOBS)
	qemu-aarch64 build-aarch64/voru_golden_hash content > build-aarch64/golden-aarch64.txt
	diff -u build/golden-native.txt build-aarch64/golden-aarch64.txt

# The libFuzzer harnesses of tests/fuzz, built in the sanitizer folder, each run for
# FUZZ_SECONDS on its seed corpus (tests/fuzz/corpus/<reader>, read only), JOBS of them
# side by side (a harness runs on one core); new inputs and any crash go to
# build-asan/fuzz/corpus/<reader> and build-asan/fuzz/findings/, each run's output to
# build-asan/fuzz/logs/<reader>.log.
FUZZ_SECONDS ?= 60
FUZZ_OUT = $(SAN_DIR)/fuzz
fuzz: san-configure
	cmake --build $(SAN_DIR) -j $(JOBS) --target voru_fuzzers
	@mkdir -p $(FUZZ_OUT)/findings $(FUZZ_OUT)/logs
	@ls $(SAN_DIR)/tests/fuzz/fuzz_* | xargs -P $(JOBS) -I{} sh -c 'f={}; r=$${f##*/fuzz_}; \
	  mkdir -p $(FUZZ_OUT)/corpus/$$r; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_OUT)/findings/$$r- $(FUZZ_OUT)/corpus/$$r tests/fuzz/corpus/$$r \
	    > $(FUZZ_OUT)/logs/$$r.log 2>&1 || true'
	@set -e; failed=0; for f in $(SAN_DIR)/tests/fuzz/fuzz_*; do \
	  r=$${f##*/fuzz_}; echo "fuzz: $$r for $(FUZZ_SECONDS) s"; \
	  grep -E "^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" \
	    $(FUZZ_OUT)/logs/$$r.log || true; \
	  if ls $(FUZZ_OUT)/findings/$$r-* >/dev/null 2>&1; then echo "fuzz: $$r found a failing input"; failed=1; fi; \
	done; exit $$failed

bench: deps build/build.ninja
	cmake --build build -j $(JOBS) --target voru_bench

# The sources clang-format keeps in the one style (.clang-format).
FORMAT_FILES = find platform core resources net update ui services physics rules simulation ai playback match game \
	  scenes apps tests bench \( -name '*.h' -o -name '*.cpp' -o -name '*.inl' \) 2>/dev/null

format: deps
	$(FORMAT_FILES) | xargs -r clang-format -i

# Fails, naming the places, where a source differs from what `make format` makes of it.
format-check: deps
	$(FORMAT_FILES) | xargs -r clang-format --dry-run -Werror

clean:
	rm -rf build build-asan build-tsan build-clang build-o0 build-aarch64
