# The two commands of README.md. Each sets up what it needs on a fresh machine.
.PHONY: deps test play racesim bench soak jobs clean

# Parallel jobs: one per core, but no more than the available memory holds at about 1.5 GB a job
# (scripts/jobs; `make jobs` shows the figures). JOBS=N overrides: make test JOBS=4
ifeq ($(origin JOBS), undefined)
JOBS := $(shell scripts/jobs)
endif
# Anything but a whole number from 1 would reach cmake and ctest as a fault that does not name it.
jobs_rest := $(JOBS)
$(foreach d,0 1 2 3 4 5 6 7 8 9,$(eval jobs_rest := $$(subst $(d),,$$(jobs_rest))))
ifneq ($(words $(JOBS))$(jobs_rest)$(filter 0%,$(JOBS)),1)
$(error JOBS=$(JOBS) is not a job count; give a whole number from 1, such as JOBS=4)
endif
# Options for the game: make play ARGS="--headless --seed 7"
ARGS ?=

deps:
	scripts/install-deps

# The TMPDIR check comes before anything else, so a bad one is one line rather than every test failing.
test:
	@scripts/check-tmpdir
	scripts/install-deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

# Builds only what it runs: the game and the two tools that publish and serve its master data.
# scripts/play builds and publishes under a lock in build/, so two at once take turns.
play: deps
	JOBS=$(JOBS) scripts/play $(ARGS)

# One race of a stage without the game or a content service: only racesim is built.
racesim: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target racesim
	@echo "racesim: build/release/tools/racesim (build/release/tools/racesim --help lists its options)"

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target benchmarks
	scripts/bench

# A batch of races in one process under the sanitizers of the dev preset; kept out of `make test`
# for its length. Fails on a sanitizer report, a capped race or a set-up failure.
soak: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target racesim
	build/dev/tools/racesim --races 100 --seed 1

jobs:
	@scripts/jobs --explain
	@echo "an 8-core machine with 24 GB available: $$(scripts/jobs --cores 8 --mem-gb 24) jobs"
	@echo "this run would use JOBS=$(JOBS); JOBS=N overrides"

clean:
	rm -rf build
