# The two commands a new user types: `make run` and `make test`.
SHELL := /bin/bash
NEEDED := cmake ninja-build g++ libgtest-dev
JOBS ?= $(shell nproc)

.PHONY: run test check tools bench clean

tools:
	@missing=""; \
	command -v cmake >/dev/null || missing="$$missing cmake"; \
	command -v ninja >/dev/null || missing="$$missing ninja-build"; \
	command -v g++ >/dev/null || missing="$$missing g++"; \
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

bench: tools build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	./build/release/velk_bench

clean:
	rm -rf build
