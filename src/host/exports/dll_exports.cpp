// The entry points of the loadable library (filled in by the library's registration code).
