// The translation unit that the modules' precompiled headers are made for (cmake/modules.cmake).
