# The two commands a newcomer runs: `make run` and `make test`.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: run test deps build bench package clean

deps:
	@bash scripts/deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)/mergefight $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# A .deb and a .tar.gz of the game under $(BUILD)/packages.
package: build
	@cd $(BUILD) && cpack -G "DEB;TGZ"

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
