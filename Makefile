# The two commands a new user types: `make run` and `make test`.
SHELL := /bin/bash
NEEDED := cmake ninja-build g++ libgtest-dev python3
JOBS ?= $(shell nproc)

.PHONY: run test check fuzz tools bench clean

tools:
	@missing=""; \
	command -v cmake >/dev/null || missing="$$missing cmake"; \
	command -v ninja >/dev/null || missing="$$missing ninja-build"; \
	command -v g++ >/dev/null || missing="$$missing g++"; \
	command -v python3 >/dev/null || missing="$$missing python3"; \
	[ -f /usr/include/gtest/gtest.h ] || missing="$$missing libgtest-dev"; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing || exit 1; \
	  else \
	    echo "VELK needs:$$missing"; echo "Run: sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

build/release/build.ninja: CMakeLists.txt CMakePresets.json | tools
	cmake --preset release >/dev/null

run: tools build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target velk
	rm -rf build/run && mkdir -p build/run && cp -r examples/. build/run/
	cd build/run && ../release/velk
	@echo "Outputs are in build/run/"

test: tools build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	ctest --preset release

check: tools
	cmake --preset check >/dev/null
	cmake --build --preset check -j $(JOBS)
	ctest --preset check

# Coverage-guided fuzzing of the input layer, FUZZ_SECONDS long (clang with libFuzzer only).
FUZZ_SECONDS ?= 60
fuzz:
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ with libFuzzer"; exit 1; }
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DBUILD_TESTING=OFF -DVELK_FUZZ=ON >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target velk_input_fuzz
	bash tests/fuzz/make_seeds.sh examples build/fuzz/corpus
	./build/fuzz/velk_input_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -timeout=10 \
	  -artifact_prefix=$(CURDIR)/build/fuzz/ $(CURDIR)/build/fuzz/corpus

bench: tools build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	./build/release/velk_bench

clean:
	rm -rf build
