// Load and write-back of a 10 MB settings file: prints the time each takes (best and median of
// several runs) for a UTF-8 and a UTF-16 file. Figures only; nothing here passes or fails.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/settings/ini_file.h"
#include "platform/rtl/settings/text_encoding.h"

namespace {

// The loop stops only once this size is reached, so the file ends up somewhat over 10 MiB.
constexpr std::size_t kTargetBytes = 10 * 1024 * 1024;
// After sorting, seven runs put the median at index 3.
constexpr int kRuns = 7;

// About 10 MB of settings in `encoding`: many sections of a few dozen entries, with comments,
// blanks and CRLF line ends so that the load has some of everything to do.
std::string SettingsBytes(rtl::ini::TextEncoding encoding)
{
    // Encoding empty text yields only what EncodeText puts before all text. Each section drops
    // that many bytes, so it appears once, at the start.
    const std::size_t mark_length = rtl::ini::EncodeText(u"", encoding).size();
    std::string bytes = rtl::ini::EncodeText(u"", encoding);
    bytes.reserve(kTargetBytes + 4096);
    for (int section = 0; bytes.size() < kTargetBytes; ++section) {
        std::u16string text = u"; section " + rtl::FromAscii(std::to_string(section)) + u"\r\n";
        text += u"[Section " + rtl::FromAscii(std::to_string(section)) + u"]\r\n";
        for (int entry = 0; entry < 40; ++entry) {
            text += u"  Key" + rtl::FromAscii(std::to_string(entry)) + u" = ";
            // Every third entry (0, 3, … 39) gets a value like section 2, entry 3 → "0x83". The
            // rest get text followed by a trailing comment.
            text += entry % 3 == 0 ? u"0x" + rtl::FromAscii(std::to_string(section * 40 + entry))
                                   : u"時計 value " + rtl::FromAscii(std::to_string(section)) + u" ; text";
            text += u"\r\n";
        }
        text += u"\r\n";
        bytes += rtl::ini::EncodeText(text, encoding).substr(mark_length);
    }
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Figures {
    double best_ms;
    double median_ms;
};

// Runs action kRuns times and sorts the times. The fastest run is the best figure and the middle
// one is the median.
Figures Time(const std::function<void()>& action)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        action();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

void Print(const char* what, const Figures& figures, std::size_t bytes)
{
    const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("  %-40s best %7.1f ms   median %7.1f ms", what, figures.best_ms, figures.median_ms);
    // A byte count of 0 leaves out the rate. The rate comes from the best time: 10 MiB in 250 ms
    // is 40 MB/s.
    if (bytes > 0) std::printf("   %6.1f MB/s", megabytes / (figures.best_ms / 1000.0));
    std::printf("\n");
}

void Measure(const char* name, const std::string& path, const std::string& bytes)
{
    WriteFile(path, bytes);
    const rtl::UnicodeString upath = rtl::FromUtf8(path);
    std::printf("%s: %.2f MB on disk\n", name, static_cast<double>(bytes.size()) / (1024.0 * 1024.0));

    // The object dies at the end of the lambda, so each run times its destruction as well as the
    // load.
    Print("load (TMemIniFile)", Time([&] { rtl::TMemIniFile ini(upath); }), bytes.size());

    rtl::TMemIniFile loaded(upath);
    // Since this first write-back, later loads read what UpdateFile writes. Its size, written, is
    // what the later rates divide.
    loaded.UpdateFile();  // from here on the file holds what the write-back makes of it
    const std::size_t written = std::filesystem::file_size(path);
    Print("write-back (UpdateFile)", Time([&] { loaded.UpdateFile(); }), written);

    // Each run builds a fresh TIniFile from the file on disk, changes one value and frees it.
    Print("load + WriteInteger + Free (TIniFile)", Time([&] {
              rtl::TIniFile ini(upath);
              ini.WriteInteger(u"Form", u"X", 10);
              ini.Free();
          }),
          written);

    Print("100 x ReadInteger, section missing", Time([&] {
              // Writing to a volatile keeps the 100 lookups from being optimised away.
              volatile std::int32_t sink = 0;
              for (int i = 0; i < 100; ++i)
                  sink = loaded.ReadInteger(u"no such section", u"Key39", 0);
              (void)sink;
          }),
          0);
}

}  // namespace

int main()
{
    std::string directory = (std::filesystem::temp_directory_path() / "vorrel-ini-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, through the string's writable buffer.
    if (mkdtemp(directory.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    Measure("UTF-8 with CRLF", directory + "/utf8.ini", SettingsBytes(rtl::ini::TextEncoding::Utf8));
    Measure("UTF-16 LE with CRLF", directory + "/utf16.ini",
            SettingsBytes(rtl::ini::TextEncoding::Utf16LittleEndian));
    // Removes the directory and both files that Measure wrote into it.
    std::filesystem::remove_all(directory);
    return 0;
}
