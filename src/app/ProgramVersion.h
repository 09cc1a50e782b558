// The program's own version number, written to [Program] Version at every start. It comes
// from the VERSION file at the top of the source tree through a source the build generates
// (ProgramVersion.cpp.in), so that nothing else has to be rebuilt for another number.
#pragma once

int programVersion();
