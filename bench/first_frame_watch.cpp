// Starts a program and watches, from outside, when it first draws into its own window, with the
// X Damage extension; then samples its resident memory, its CPU time and its repaints.
//
// Usage: first_frame_watch [--memory-at MS] [--run-for MS] [--quiet-gap MS] -- CMD [ARGS...]
//
// Prints one line of "key=value" figures:
//   first_frame_ms  exec to the first picture in the program's top-level window that is more
//                   than a plain background (a server-painted background on map is no frame)
//   rss_kb          resident memory at --memory-at milliseconds after exec
//   cpu_ms          CPU time of all its threads between --memory-at and --run-for
//   repaints        bursts of drawing into the window between --memory-at and --run-for,
//                   bursts closer than --quiet-gap counting as one
// The program is ended (SIGTERM) after --run-for milliseconds.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

struct Options {
    milliseconds memory_at{2000};
    milliseconds run_for{2500};
    milliseconds quiet_gap{50};
    std::vector<char*> command;
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "first_frame_watch: %s\n", message.c_str());
    std::exit(2);
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) Fail(std::string("missing value for ") + argv[i]);
        const milliseconds value{std::atol(argv[i + 1])};
        if (std::strcmp(argv[i], "--memory-at") == 0)
            options.memory_at = value;
        else if (std::strcmp(argv[i], "--run-for") == 0)
            options.run_for = value;
        else if (std::strcmp(argv[i], "--quiet-gap") == 0)
            options.quiet_gap = value;
        else
            Fail(std::string("unknown option ") + argv[i]);
        ++i;
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty()) Fail("no command given");
    options.command.push_back(nullptr);
    return options;
}

// Top-level windows of clients carry WM_CLASS; the window manager's frames do not.
bool IsClientWindow(xcb_connection_t* c, xcb_window_t window)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
    return reply && xcb_get_property_value_length(reply.get()) > 0;
}

// More than one colour in the window: something was drawn beyond the background.
bool HasPicture(xcb_connection_t* c, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry || geometry->width == 0 || geometry->height == 0) return false;
    const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    if (!image || image->depth < 24) return false;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    const int count = xcb_get_image_data_length(image.get()) / 4;
    for (int i = 1; i < count; ++i)
        if ((pixels[i] & 0xffffff) != (pixels[0] & 0xffffff)) return true;
    return false;
}

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Time the process's threads have spent on a CPU so far, to the nanosecond (the scheduler's
// own account; the clock-tick figures of /proc/PID/stat are too coarse for a quiet clock).
double CpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total_ns = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double on_cpu_ns = 0;
        if (schedstat >> on_cpu_ns) total_ns += on_cpu_ns;
    }
    return total_ns / 1e6;
}

double Since(Clock::time_point start, Clock::time_point then)
{
    return std::chrono::duration<double, std::milli>(then - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) Fail("cannot open the display");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (damage == nullptr || !damage->present) Fail("the X server has no Damage extension");
    std::free(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        // The figures are this program's output; the watched program's own goes nowhere.
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, STDOUT_FILENO);
        dup2(null_fd, STDERR_FILENO);
        execvp(options.command[0], options.command.data());
        _exit(127);
    }

    std::set<xcb_window_t> watched;
    std::optional<double> first_frame;
    xcb_window_t client = XCB_NONE;
    long rss_kb = -1;
    double cpu_at_memory = -1, cpu_at_end = -1;
    int repaints = 0;
    std::optional<Clock::time_point> last_damage;
    const int fd = xcb_get_file_descriptor(c);

    for (;;) {
        const Clock::time_point now = Clock::now();
        if (rss_kb < 0 && now - start >= options.memory_at) {
            rss_kb = ResidentKilobytes(pid);
            cpu_at_memory = CpuMilliseconds(pid);
        }
        if (now - start >= options.run_for) {
            cpu_at_end = CpuMilliseconds(pid);
            break;
        }
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
            const Clock::time_point seen = Clock::now();
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
                if (created->parent != root || watched.contains(created->window)) continue;
                watched.insert(created->window);
                xcb_damage_create(c, xcb_generate_id(c), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(c);
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
                if (client != XCB_NONE && notify->drawable != client) continue;
                if (client == XCB_NONE) {
                    if (!IsClientWindow(c, notify->drawable) || !HasPicture(c, notify->drawable)) continue;
                    client = notify->drawable;
                    first_frame = Since(start, seen);
                }
                if (rss_kb >= 0 && (!last_damage || seen - *last_damage >= options.quiet_gap)) ++repaints;
                last_damage = seen;
            }
        }
        if (xcb_connection_has_error(c)) Fail("lost the display");
        pollfd readable{.fd = fd, .events = POLLIN, .revents = 0};
        poll(&readable, 1, 5);
    }

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);

    std::printf("first_frame_ms=%.1f rss_kb=%ld cpu_ms=%.0f repaints=%d\n", first_frame.value_or(-1), rss_kb,
                cpu_at_end - cpu_at_memory, repaints);
    return first_frame ? 0 : 1;
}
