// Windows: the ping child is started with CreateProcessW and CREATE_NO_WINDOW, so no
// console window flashes up over the game every two seconds, and read through two pipes.
// Neither QProcess nor any other Qt class runs on the ping thread: MinGW frees a thread's
// thread_local storage before the destructors that use it, so Qt state left on a thread
// that ends can crash the program.
#include <windows.h>

#include <array>
#include <string>

#include "overlays/console_text.h"
#include "overlays/ping.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

// A handle closed with the object.
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    HANDLE get() const { return handle_; }
    HANDLE* out()
    {
        close();
        return &handle_;
    }
    bool open() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    void close()
    {
        if (open())
            CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

// A pipe whose write end the child inherits and whose read end stays here.
struct Pipe {
    Handle read_end;
    Handle write_end;
    bool create(SECURITY_ATTRIBUTES& inheritable)
    {
        return CreatePipe(read_end.out(), write_end.out(), &inheritable, 0) &&
               SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0);
    }
};

// One argument as the child's C runtime splits its command line back (CommandLineToArgvW's
// rules): quoted when it holds blanks or quotes, with the backslashes before a quote doubled.
std::wstring quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(2 * backslashes, L'\\');
    return text + L'"';
}

std::wstring command_line(const QStringList& arguments)
{
    std::wstring line;
    for (const QString& argument : arguments)
        line += (line.empty() ? L"" : L" ") + quoted(argument.toStdWString());
    return line;
}

// A program named without a folder is taken from the system folder: CreateProcessW would
// look in this program's folder and the working folder first, where anyone could put one.
std::wstring program_path(const QString& program)
{
    if (program.contains(QLatin1Char('\\')) || program.contains(QLatin1Char('/')))
        return program.toStdWString();
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size())
        return {};
    std::wstring path(folder.data(), length);
    path += L'\\' + program.toStdWString();
    if (!program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        path += L".exe";
    return path;
}

// Appends what the pipe holds now without waiting; false once the child has closed its end.
bool drain(Handle& pipe, std::string& into)
{
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipe.get(), nullptr, 0, nullptr, &available, nullptr)) {
            pipe.close();
            return false;
        }
        if (available == 0)
            return true;
        std::array<char, 4096> buffer;
        DWORD count = 0;
        const DWORD wanted = available < buffer.size() ? available : static_cast<DWORD>(buffer.size());
        if (!ReadFile(pipe.get(), buffer.data(), wanted, &count, nullptr) || count == 0) {
            pipe.close();
            return false;
        }
        into.append(buffer.data(), count);
    }
}

QByteArray as_utf8(const std::string& printed, unsigned code_page)
{
    const std::optional<std::string> text = console_text_to_utf8(printed, code_page);
    // Text the code page cannot hold is passed on as it is and then fails the UTF-8 check.
    return QByteArray::fromStdString(text ? *text : printed);
}

}  // namespace

bool ping_on_windows()
{
    return true;
}

std::optional<ProcessOutput> ProcessPingRunner::run(const PingCommand& command, std::chrono::milliseconds limit,
                                                    const std::atomic<bool>& cancelled)
{
    if (command.arguments.isEmpty())
        return std::nullopt;
    const auto deadline = Clock::now() + limit;
    const std::wstring program = program_path(command.arguments.first());
    if (program.empty())
        return std::nullopt;
    std::wstring line = command_line(command.arguments);

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Pipe out;
    Pipe err;
    Handle nothing_in;
    *nothing_in.out() = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                    OPEN_EXISTING, 0, nullptr);
    if (!out.create(inheritable) || !err.create(inheritable) || !nothing_in.open())
        return std::nullopt;

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing_in.get();
    startup.hStdOutput = out.write_end.get();
    startup.hStdError = err.write_end.get();
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                        static_cast<DWORD>(command.creation_flags), nullptr, nullptr, &startup, &started))
        return std::nullopt;
    Handle process;
    *process.out() = started.hProcess;
    CloseHandle(started.hThread);
    // Only the child holds the write ends now, so the pipes close when it ends.
    out.write_end.close();
    err.write_end.close();
    nothing_in.close();

    std::string printed_out;
    std::string printed_err;
    for (;;) {
        const bool out_open = out.read_end.open() && drain(out.read_end, printed_out);
        const bool err_open = err.read_end.open() && drain(err.read_end, printed_err);
        const bool ended = WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
        if (ended && !out_open && !err_open)
            break;
        if (cancelled.load() || Clock::now() >= deadline) {
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), 1000);
            return std::nullopt;
        }
        // Wakes at once when the child ends; what it printed last is read on the next turn.
        if (ended)
            Sleep(10);
        else
            WaitForSingleObject(process.get(), static_cast<DWORD>(ping_poll_interval.count()));
    }
    const unsigned code_page = console_output_code_page();
    return ProcessOutput{as_utf8(printed_out, code_page), as_utf8(printed_err, code_page)};
}

}  // namespace cw
