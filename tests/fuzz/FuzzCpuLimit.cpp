#include "FuzzCpuLimit.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

struct LimitRule {
    double Seconds = 0;
    double SecondsPerMiB = 0;
    bool Set = false;
};

LimitRule ReadRule()
{
    const char* text = std::getenv("VELMORA_FUZZ_CPU_LIMIT");
    LimitRule rule;
    if (text == nullptr) return rule;
    if (std::sscanf(text, "%lf %lf", &rule.Seconds, &rule.SecondsPerMiB) != 2) {
        std::fprintf(stderr, "velmora fuzz: VELMORA_FUZZ_CPU_LIMIT is not \"<s> <s per MiB>\"\n");
        std::abort();
    }
    rule.Set = true;
    return rule;
}

const LimitRule Rule = ReadRule();

// Written before the timer is armed: the signal handler only writes it out.
char Message[128];
int MessageLength = 0;

void OverLimit(int)
{
    if (MessageLength > 0) (void)!write(STDERR_FILENO, Message, MessageLength);
    std::abort();
}

// A timer on the processor time of the thread that runs the inputs, which
// raises SIGXCPU. With a timer on the whole program's time, the kernel would
// count that time in scheduler ticks, too coarse to measure fast inputs by.
timer_t LimitTimer()
{
    static const timer_t timer = [] {
        struct sigaction action {};
        action.sa_handler = OverLimit;
        sigemptyset(&action.sa_mask);
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGXCPU;
        timer_t made{};
        if (sigaction(SIGXCPU, &action, nullptr) != 0 ||
            timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &made) != 0) {
            std::perror("velmora fuzz: no processor-time limit");
            std::abort();
        }
        return made;
    }();
    return timer;
}

} // namespace

long long ProcessorNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

CpuLimit::CpuLimit(std::size_t bytes)
{
    if (!Rule.Set) return;
    const double seconds = Rule.Seconds + Rule.SecondsPerMiB * static_cast<double>(bytes) / 1048576;
    const int length = std::snprintf(Message, sizeof Message,
                                     "velmora fuzz: an input of %zu bytes took over its %.2f s "
                                     "of processor time\n",
                                     bytes, seconds);
    MessageLength = std::min(length, static_cast<int>(sizeof Message) - 1);
    itimerspec limit{};
    limit.it_value.tv_sec = static_cast<time_t>(seconds);
    limit.it_value.tv_nsec =
        static_cast<long>((seconds - static_cast<double>(limit.it_value.tv_sec)) * 1e9);
    timer_settime(LimitTimer(), 0, &limit, nullptr);
}

CpuLimit::~CpuLimit()
{
    if (!Rule.Set) return;
    const itimerspec off{};
    timer_settime(LimitTimer(), 0, &off, nullptr);
}
