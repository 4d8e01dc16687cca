// The translation unit that the tests' precompiled headers are made for (tests/CMakeLists.txt).
