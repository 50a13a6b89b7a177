#include "server/HttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/UrlCoding.h"

namespace server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// How long a connection that gets its last reply may still send before it is closed: a peer
// that is still sending when the socket closes would get a reset instead of the reply.
constexpr std::chrono::milliseconds LingerTime{500};
// How long a stop waits for the requests in flight.
constexpr std::chrono::seconds DrainTime{3};
// A failed accept (no file descriptors left) is retried after this pause, not in a busy loop.
constexpr std::chrono::milliseconds AcceptPause{50};

constexpr std::string_view FormType = "application/x-www-form-urlencoded";

// One io_context per I/O thread, each run by its thread alone: a connection stays on one
// thread, so no handler waits on a queue shared by every thread or wakes another for its
// next step.
std::vector<std::unique_ptr<net::io_context>> MakeContexts(unsigned threads) {
    const unsigned count = threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::unique_ptr<net::io_context>> contexts;
    for (unsigned i = 0; i < count; ++i) contexts.push_back(std::make_unique<net::io_context>(1));
    return contexts;
}

// A body held elsewhere (a cache) and shared by every reply that sends it.
struct SharedBody {
    using value_type = std::shared_ptr<const std::string>;

    static uint64_t size(const value_type& body) { return body ? body->size() : 0; }

    class writer {
    public:
        using const_buffers_type = net::const_buffer;

        template <bool isRequest, class Fields>
        writer(const http::header<isRequest, Fields>&, const value_type& b) : body(b) {}
        void init(beast::error_code& ec) { ec = {}; }
        boost::optional<std::pair<const_buffers_type, bool>> get(beast::error_code& ec) {
            ec = {};
            if (!body || body->empty()) return boost::none;
            return std::make_pair(net::const_buffer(body->data(), body->size()), false);
        }

    private:
        const value_type& body;
    };
};

// "1.2.3.4:80" or "[::1]:80"; an IPv4 address reached over IPv6 is written as IPv4.
std::string EndpointText(const tcp::endpoint& endpoint) {
    auto address = endpoint.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    }
    const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    return host + ":" + std::to_string(endpoint.port());
}

HttpRequest ToRequest(const http::request<http::string_body>& message, std::string address,
                      std::string local) {
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    // An absolute-form target names the host itself, in place of the Host header (RFC 9112, 3.2.2).
    std::string authority;
    const std::string_view origin = OriginForm(request.target, &authority);
    const size_t query = origin.find('?');
    request.path = RoutedPath(origin.substr(0, query));
    if (query != std::string::npos) AddUrlEncodedFields(origin.substr(query + 1), request.fields);
    const auto contentType = message[http::field::content_type];
    if (std::string_view(contentType.data(), contentType.size()).starts_with(FormType)) {
        AddUrlEncodedFields(message.body(), request.fields);
    }
    if (message.count(http::field::authorization) == 1) {
        request.authorization = std::string(message[http::field::authorization]);
    }
    request.range = std::string(message[http::field::range]);
    request.host = authority.empty() ? std::string(message[http::field::host]) : authority;
    request.acceptEncoding = std::string(message[http::field::accept_encoding]);
    request.ifNoneMatch = std::string(message[http::field::if_none_match]);
    request.clientAddress = std::move(address);
    request.localAddress = std::move(local);
    return request;
}

}  // namespace

class Session;

class HttpServer::Impl {
public:
    Impl(HttpLimits l, Handler h, Refusal r) : limits(l), handler(std::move(h)), refusal(std::move(r)) {}

    int Bind(const std::string& host, int port, std::string& error);
    void Run();
    void Stop() {
        net::post(strand, [this] { BeginStop(); });
    }

    // Connection book-keeping; false when the address or the server is at its limit. At the
    // server's limit, room is made first: the older half of the connections that wait for
    // their request (half-read or idle) is told to close, and victims gets them.
    bool Admit(const std::string& address, std::vector<std::shared_ptr<Session>>& victims);
    void Register(Session* session, const std::shared_ptr<Session>& shared);
    void Leave(Session* session, const std::string& address, bool admitted);
    // A session told to close was no longer waiting, and stays.
    void Spared(Session* session);

    const HttpLimits limits;
    const Handler handler;
    const Refusal refusal;
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};

private:
    void Accept();
    void BeginStop();
    void FinishStop();

    std::mutex mutex;  // guards the counts and the session list
    std::unordered_map<std::string, size_t> perAddress;
    size_t open = 0;
    size_t closing = 0;  // sessions told to close that have not left yet
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
    std::atomic<bool> finished{false};

    // Declared last so that they go first: queued handlers still hold sessions, and a
    // session's end reaches back into the members above.
    std::vector<std::unique_ptr<net::io_context>> contexts{MakeContexts(limits.threads)};
    std::vector<net::executor_work_guard<net::io_context::executor_type>> keepRunning;
    size_t nextContext = 0;  // where the next connection goes, in turn
    // Accepting and stopping run in turn on this strand of the first context.
    net::strand<net::io_context::executor_type> strand{net::make_strand(*contexts.front())};
    tcp::acceptor acceptor{strand};
    net::steady_timer drainDeadline{strand};
    net::steady_timer acceptPause{strand};
};

// One connection: reads a request, hands it to the handler, writes the reply, and waits for
// the next one, all on the thread of its context.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket&& socket, HttpServer::Impl& owner, std::string peer, bool isAdmitted)
        : stream(std::move(socket)), server(owner), address(std::move(peer)), admitted(isAdmitted) {}
    ~Session() { server.Leave(this, address, admitted); }

    void Start() {
        server.Register(this, shared_from_this());
        net::dispatch(stream.get_executor(), [self = shared_from_this()] {
            if (!self->admitted) return self->Refuse(503, false);
            self->ReadRequest();
        });
    }

    net::any_io_executor GetExecutor() { return stream.get_executor(); }

    // Since when (steady nanoseconds) the connection has waited for a request: 0 while it is
    // handling or writing one. Read from the accepting thread.
    int64_t WaitingSince() const { return waitingSince.load(std::memory_order_relaxed); }
    // Set, under the server's lock, on a session told to close to make room.
    bool evicted = false;

    // Called on the session's thread to make room: closes it if it still waits for a request.
    void Evict() {
        if (state == State::Reading || state == State::Idle) return Close();
        server.Spared(this);
    }

    // Called on the session's thread when the server stops.
    void Shutdown() {
        if (state == State::Handling || state == State::Writing) {
            closeAfterReply = true;
        } else {
            Close();
        }
    }

private:
    enum class State { Reading, Idle, Handling, Writing, Lingering, Closed };

    void MarkWaiting(bool waiting) {
        const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
        waitingSince.store(waiting ? std::max<int64_t>(now, 1) : 0, std::memory_order_relaxed);
    }

    void WaitForRequest() {
        if (server.stopping) return Close();
        if (buffer.size() > 0) return ReadRequest();
        state = State::Idle;
        MarkWaiting(true);
        stream.expires_after(server.limits.idleTime);
        stream.async_read_some(buffer.prepare(4096),
                               [self = shared_from_this()](beast::error_code ec, size_t bytes) {
                                   self->buffer.commit(bytes);
                                   if (ec || self->state == State::Closed) return self->Close();
                                   self->ReadRequest();
                               });
    }

    void ReadRequest() {
        if (server.stopping) return Close();
        // A request read right after an idle wait or a reply counts from its own start.
        if (state != State::Idle || WaitingSince() == 0) MarkWaiting(true);
        state = State::Reading;
        parser.emplace();
        parser->header_limit(static_cast<uint32_t>(server.limits.headerBytes));
        parser->body_limit(server.limits.bodyBytes);
        // One deadline for the whole request, so a peer that drips bytes gains nothing.
        stream.expires_after(server.limits.requestTime);
        http::async_read(stream, buffer, *parser,
                         [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (state == State::Closed) return;
        if (ec == http::error::body_limit) return Refuse(413, true);
        if (ec == http::error::header_limit) return Refuse(431, false);
        const bool malformed = ec &&
                               ec.category() == http::make_error_code(http::error::bad_target).category() &&
                               ec != http::error::end_of_stream && ec != http::error::partial_message;
        if (malformed) {
            return Refuse(400, false);
        }
        if (ec) return Close();
        state = State::Handling;
        MarkWaiting(false);
        stream.expires_never();
        const auto& message = parser->get();
        keepAlive = message.keep_alive();
        // A reply given on this thread is written at once; one from another thread is posted.
        beast::error_code ignored;
        const std::string local = EndpointText(stream.socket().local_endpoint(ignored));
        server.handler(ToRequest(message, address, local), [self = shared_from_this()](HttpReply reply) {
            net::dispatch(self->stream.get_executor(),
                          [self, reply = std::move(reply)]() mutable { self->Write(std::move(reply)); });
        });
    }

    // Answers what the layer refuses and ends the connection.
    void Refuse(int status, bool headerRead) {
        std::string method;
        std::string target;
        if (headerRead && parser) {
            method = std::string(parser->get().method_string());
            target = std::string(parser->get().target());
        }
        keepAlive = false;
        Write(server.refusal(status, method, target));
    }

    void Write(HttpReply reply) {
        if (state == State::Closed) return;
        state = State::Writing;
        MarkWaiting(false);
        if (!reply.file.empty()) {
            http::file_body::value_type file;
            beast::error_code ec;
            file.open(reply.file.c_str(), beast::file_mode::scan, ec);
            if (!ec) return Send(MakeResponse<http::file_body>(reply, std::move(file)));
            // Gone since it was found: answered as any failure is.
            keepAlive = false;
            reply = server.refusal(500, "", "");
        }
        auto body = reply.sharedBody ? std::move(reply.sharedBody)
                                     : std::make_shared<const std::string>(std::move(reply.body));
        Send(MakeResponse<SharedBody>(reply, std::move(body)));
    }

    template <class Body>
    std::shared_ptr<http::response<Body>> MakeResponse(const HttpReply& reply,
                                                       typename Body::value_type body) {
        auto response = std::make_shared<http::response<Body>>(static_cast<http::status>(reply.status), 11);
        if (!reply.contentType.empty()) response->set(http::field::content_type, reply.contentType);
        for (const auto& [name, value] : reply.headers) response->set(name, value);
        response->body() = std::move(body);
        response->keep_alive(keepAlive && !closeAfterReply && !server.stopping);
        response->prepare_payload();
        // A 304's length would be that of the content it stands for, so it has none.
        if (reply.status == 304) response->erase(http::field::content_length);
        return response;
    }

    template <class Body>
    void Send(std::shared_ptr<http::response<Body>> response) {
        const bool keep = response->keep_alive();
        // A peer that does not read its reply is held to the same limit as one that writes slowly.
        stream.expires_after(server.limits.requestTime);
        http::async_write(stream, *response,
                          [self = shared_from_this(), response, keep](beast::error_code ec, size_t) {
                              if (ec) return self->Close();
                              if (!keep) return self->Linger();
                              self->WaitForRequest();
                          });
    }

    void Linger() {
        state = State::Lingering;
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream.expires_after(LingerTime);
        Drain();
    }

    void Drain() {
        stream.async_read_some(net::buffer(drained),
                               [self = shared_from_this()](beast::error_code ec, size_t) {
                                   if (ec || self->state == State::Closed) return self->Close();
                                   self->Drain();
                               });
    }

    void Close() {
        if (state == State::Closed) return;
        state = State::Closed;
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.close();
    }

    beast::tcp_stream stream;
    HttpServer::Impl& server;
    const std::string address;
    const bool admitted;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::array<char, 4096> drained{};
    State state = State::Reading;
    std::atomic<int64_t> waitingSince{0};
    bool keepAlive = false;
    bool closeAfterReply = false;
};

int HttpServer::Impl::Bind(const std::string& host, int port, std::string& error) {
    beast::error_code ec;
    tcp::resolver resolver(*contexts.front());
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
    if (ec || found.empty()) {
        error = "cannot resolve " + host + (ec ? ": " + ec.message() : "");
        return -1;
    }
    const tcp::endpoint endpoint = found.begin()->endpoint();
    // The port is this server's alone: no SO_REUSEPORT, so a second server on it fails here.
    // SO_REUSEADDR only lets a restart bind while old connections are in TIME_WAIT.
    if (!acceptor.open(endpoint.protocol(), ec) &&
        !acceptor.set_option(net::socket_base::reuse_address(true), ec) && !acceptor.bind(endpoint, ec) &&
        !acceptor.listen(net::socket_base::max_listen_connections, ec)) {
        return acceptor.local_endpoint().port();
    }
    error = ec.message();
    beast::error_code ignored;
    acceptor.close(ignored);
    return -1;
}

void HttpServer::Impl::Run() {
    for (const auto& context : contexts) keepRunning.emplace_back(context->get_executor());
    Accept();
    running = true;
    std::vector<std::thread> threads;
    for (size_t i = 1; i < contexts.size(); ++i) threads.emplace_back([this, i] { contexts[i]->run(); });
    contexts.front()->run();
    for (std::thread& t : threads) t.join();
    running = false;
}

void HttpServer::Impl::Accept() {
    net::io_context& context = *contexts[nextContext];
    nextContext = (nextContext + 1) % contexts.size();
    acceptor.async_accept(context, [this](beast::error_code ec, tcp::socket socket) {
        if (!acceptor.is_open()) return;
        if (ec) {
            acceptPause.expires_after(AcceptPause);
            acceptPause.async_wait([this](beast::error_code waitError) {
                if (!waitError && acceptor.is_open()) Accept();
            });
            return;
        }
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        const auto peer = socket.remote_endpoint(ignored);
        std::string address = peer.address().to_string();
        std::vector<std::shared_ptr<Session>> victims;
        const bool admitted = Admit(address, victims);
        for (auto& victim : victims) net::dispatch(victim->GetExecutor(), [victim] { victim->Evict(); });
        std::make_shared<Session>(std::move(socket), *this, std::move(address), admitted)->Start();
        Accept();
    });
}

bool HttpServer::Impl::Admit(const std::string& address, std::vector<std::shared_ptr<Session>>& victims) {
    // Let go after the lock: the end of a session takes it.
    std::vector<std::pair<int64_t, std::shared_ptr<Session>>> waiting;
    std::lock_guard lock(mutex);
    size_t& fromAddress = perAddress[address];
    if (open - closing >= limits.connections && fromAddress < limits.connectionsPerAddress) {
        // Those that wait longest first: a client that sends its request at once is served, a
        // slow or idle one makes room. Half of them at once, so that this scan is rare.
        for (const auto& [raw, weak] : sessions) {
            auto session = weak.lock();
            const int64_t since = session ? session->WaitingSince() : 0;
            if (since != 0 && !session->evicted) waiting.emplace_back(since, std::move(session));
        }
        const size_t count = (waiting.size() + 1) / 2;
        std::partial_sort(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count),
                          waiting.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < count; ++i) {
            waiting[i].second->evicted = true;
            victims.push_back(std::move(waiting[i].second));
        }
        closing += count;
    }
    if (open - closing >= limits.connections || fromAddress >= limits.connectionsPerAddress) {
        if (fromAddress == 0) perAddress.erase(address);
        return false;
    }
    ++fromAddress;
    ++open;
    return true;
}

void HttpServer::Impl::Spared(Session* session) {
    std::lock_guard lock(mutex);
    if (!session->evicted) return;
    session->evicted = false;
    --closing;
}

void HttpServer::Impl::Register(Session* session, const std::shared_ptr<Session>& shared) {
    std::lock_guard lock(mutex);
    sessions.emplace(session, shared);
}

void HttpServer::Impl::Leave(Session* session, const std::string& address, bool admitted) {
    bool last = false;
    {
        std::lock_guard lock(mutex);
        sessions.erase(session);
        if (session->evicted) --closing;
        if (admitted) {
            --open;
            const auto it = perAddress.find(address);
            if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
        }
        last = sessions.empty();
    }
    if (last && stopping) net::post(strand, [this] { FinishStop(); });
}

void HttpServer::Impl::BeginStop() {
    if (stopping.exchange(true)) return;
    beast::error_code ignored;
    acceptor.close(ignored);
    acceptPause.cancel();
    std::vector<std::shared_ptr<Session>> live;
    {
        std::lock_guard lock(mutex);
        for (const auto& [raw, weak] : sessions) {
            if (auto shared = weak.lock()) live.push_back(std::move(shared));
        }
    }
    if (live.empty()) return FinishStop();
    for (auto& session : live) {
        net::dispatch(session->GetExecutor(), [session] { session->Shutdown(); });
    }
    drainDeadline.expires_after(DrainTime);
    drainDeadline.async_wait([this](beast::error_code ec) {
        if (!ec) {
            for (const auto& context : contexts) context->stop();
        }
    });
}

void HttpServer::Impl::FinishStop() {
    if (finished.exchange(true)) return;
    drainDeadline.cancel();
    for (auto& guard : keepRunning) guard.reset();
}

HttpServer::HttpServer(HttpLimits limits, Handler handler, Refusal refusal)
    : impl(std::make_unique<Impl>(limits, std::move(handler), std::move(refusal))) {}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port, std::string& error) {
    return impl->Bind(host, port, error);
}

void HttpServer::Run() {
    impl->Run();
}

void HttpServer::Stop() {
    impl->Stop();
}

bool HttpServer::IsRunning() const {
    return impl->running;
}

}  // namespace server
