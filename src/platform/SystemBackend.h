// What the programs take from the operating system's backend (linux/ or win32/, chosen in
// the build): the sound device, the file of a downloaded setup, the process's CPU time and
// memory.
// Everything else of the outside world comes through the ports, on this machine from the simulated
// desktop.
#pragma once

#include "platform/SetupFiles.h"
#include "platform/Sound.h"

#include <cstddef>
#include <filesystem>
#include <memory>

// The system's sound output; silent, never failing, on a machine without a sound device.
std::unique_ptr<ISound> createSystemSound();

// The decimal separator of the system's default locale: '.' when the system names no usable
// one (or one that could be part of a number). Never throws. The program fetches it once at
// start and hands it to the core with the other ports.
char systemDecimalSeparator();

// Where downloaded setups are kept and started from: new private folders in this folder.
std::unique_ptr<ISetupFiles> createSetupFiles(const std::filesystem::path& temporaryFolder);

// User and system time of every thread of the process so far, in seconds.
double processCpuSeconds();

// Whether the system reports itself as Windows NT 6.x (Vista and 7), where the program asks
// the user to run it as administrator. Never true on other systems.
bool systemIsWindowsNT6();

// The process's resident memory in bytes (0 when the system does not tell).
std::size_t processResidentBytes();

// Hands the pages the heap holds free back to the system (those inside the heap too, not
// only at its end).
void returnFreeMemoryToSystem();
