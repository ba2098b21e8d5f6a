# make run   builds the game (dev preset) and runs it
# make test  builds everything under AddressSanitizer + UBSan and runs every test
# make bench builds the benchmarks (release preset) and runs them
.PHONY: run test bench deps

run:
	Tools/deps.sh
	cmake --preset dev
	cmake --build --preset dev --target QuorinGame
	build/dev/bin/Quorin $(ARGS)

test:
	Tools/deps.sh
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench:
	Tools/deps.sh rapidjson-dev
	cmake --preset release
	cmake --build --preset release
	for b in build/release/bin/*Benchmark; do $$b; done
