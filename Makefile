# The two commands a newcomer runs: `make run` and `make test`.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: run test deps build bench package clean web serve-web test-web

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

# The browser build (build/web/), a server for it, and its tests in headless Chromium.
HOST ?= 127.0.0.1
PORT ?= 8080
web:
	@JOBS=$(JOBS) bash scripts/web/build.sh

serve-web: web
	@python3 scripts/web/serve.py --host $(HOST) --port $(PORT)

test-web: web
	@JOBS=$(JOBS) bash scripts/web/test.sh

clean:
	rm -rf build
