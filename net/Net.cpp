#include "net/Net.h"

#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "net/ConnectRoutine.h"
#include "net/HeartbeatMonitor.h"
#include "net/MsgDispatcher.h"
#include "net/NetLog.h"
#include "net/NetUtil.h"
#include "net/ProtoCodec.h"
#include "net/TcpConnection.h"

namespace {

engine::Handle<Net>& TheInstance() {
    static engine::Handle<Net> instance;
    return instance;
}

}  // namespace

Net& Net::Instance() {
    auto& instance = TheInstance();
    if (Net* net = instance.Get()) return *net;
    auto& runtime = engine::Runtime::Current();
    Net* net = runtime.FindFirst<Net>();
    if (!net) {
        engine::SceneObject* object = engine::SceneObject::Create("Net");
        runtime.KeepAcrossScenes(*object);
        net = object->Add<Net>();
    }
    instance.Reset(net);
    return *net;
}

void Net::SetConnectionFactory(ConnectionFactory factory) {
    factory_ = std::move(factory);
}

engine::Routine Net::Open(std::vector<std::string>& urls) {
    engine::Random::Shuffle(std::span<std::string>(urls));
    return OpenList(urls);
}

engine::Routine Net::OpenList(std::vector<std::string> urls) {
    for (const std::string& url : urls) {
        netlog::Info("服务器[" + url + "]连接中...");
        std::string host;
        int32_t port = 0;
        if (!NetUtil::SplitAddress(url, host, port)) {
            netlog::Error("[Net] \"" + url + "\" is no address of the form host:port; skipped");
            continue;
        }
        co_await Open(host, port);
        if (connected_) co_return;
    }
}

engine::Routine Net::Open(std::string host, int32_t port) {
    Close();
    connection_ = factory_ ? factory_(host, port, true) : std::make_shared<TcpConnection>(host, port, true);
    co_await Connect();
}

engine::Routine Net::Connect() {
    std::shared_ptr<NetConnection> connection = connection_;
    if (!connection) co_return;
    connection->SetKey(cipherKey_);
    ConnectRoutine attempts(connection);
    co_await attempts.Run();
    // A Close or Open meanwhile replaced the connection: this result is no longer the client's.
    if (connection_ == connection) connected_ = attempts.Succeeded();
}

void Net::Send(uint16_t msgId, const google::protobuf::Message& message, bool keep) {
    auto body = ProtoCodec::Serialize(message);
    if (!body) return;
    uint16_t seq = 1;
    if (!reverifying_) seq = ++sendCounter_;
    Packet packet(PacketHeader(msgId, seq, receiveCounter_), std::move(*body));
    // Until the server's first packet after a reconnect says what it has received, a numbered
    // packet would carry a number that the restore is about to hand out again, and the server
    // would drop what follows as old. It waits as on a connection that is down: a kept one is
    // renumbered and sent by RetransCmd after the restore. The re-verification goes out.
    if (!waitRestore_ || reverifying_) SendRaw(packet);
    if (keep) pending_.push_back(std::move(packet));
}

void Net::SendRaw(const Packet& packet) {
    if (heartbeat_) heartbeat_->OnSend();
    if (connection_) connection_->Send(packet.ToBytes());
}

void Net::RetransCmd() {
    for (Packet& packet : pending_) {
        packet.header.seq = ++sendCounter_;
        packet.header.ack = receiveCounter_;
        SendRaw(packet);
    }
}

void Net::ResetSeqAndWaitRestore() {
    waitRestore_ = true;
}

void Net::SetUseReverifyingSeq(bool on) {
    reverifying_ = on;
}

void Net::Close() {
    if (!connection_) return;
    connection_->Close();
    connection_.reset();
    CloseHeartBeat();
    pending_.clear();
    sendCounter_ = 0;
    receiveCounter_ = 0;
    // A re-verification given up does not hold back the sends of the next login.
    waitRestore_ = false;
    connected_ = false;
}

void Net::Disconnect() {
    if (connection_) connection_->Close();
}

void Net::StartHeartBeat() {
    CloseHeartBeat();
    heartbeat_ = std::make_shared<HeartbeatMonitor>(*this);
    StartRoutine(heartbeat_->Run());
}

void Net::CloseHeartBeat() {
    if (heartbeat_) heartbeat_->Stop();
    heartbeat_.reset();
}

void Net::OnUpdate() {
    std::shared_ptr<NetConnection> connection = connection_;
    if (!connection) return;
    while (auto bytes = connection->TryDequeue()) {
        if (heartbeat_) heartbeat_->OnReceive();
        auto packet = Packet::FromBytes(*bytes);
        if (!packet) {
            netlog::Error("[Net] a packet of " + std::to_string(bytes->size()) +
                          " bytes is shorter than its 6-byte header; dropped");
            continue;
        }
        Process(*packet);
        // A handler closed or replaced the connection: the drain ends with that packet.
        if (connection_ != connection) return;
    }
    if (connected_ && !connection->IsConnected()) {
        connected_ = false;
        OnDisconnectHandler();
    }
}

void Net::Process(const Packet& packet) {
    const PacketHeader& h = packet.header;
    if (waitRestore_) {
        sendCounter_ = h.ack;
        waitRestore_ = false;
    }
    receiveCounter_ = h.seq;
    // The head is acknowledged when its number is not after the acknowledgement in 16-bit order.
    while (!pending_.empty() && static_cast<uint16_t>(h.ack - pending_.front().header.seq) < 32768)
        pending_.pop_front();
    MsgDispatcher::Dispatch(h.msgId, packet.body);
}

void Net::OnDestroy() {
    Close();
}
