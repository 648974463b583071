# Thin wrapper over CMake: `make run` starts the English edition, `make test`
# builds everything and runs every test.
.PHONY: run test build clean

build:
	scripts/install-deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $$(nproc)

run: build
	./build/bin/vlm2e

test:
	scripts/test-all

clean:
	rm -rf build build-asan
