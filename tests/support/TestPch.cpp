// The one source of the target that compiles the test programs' shared header (TestPch.h).
