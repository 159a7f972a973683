# The two commands of README.md. Each sets up what it needs on a fresh machine.
.PHONY: deps test play bench clean

JOBS ?= $(shell nproc)

deps:
	scripts/install-deps

test: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/play

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/bench

clean:
	rm -rf build
