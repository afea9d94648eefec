// The reply time read out of what ping prints, on systems set to other languages: Windows'
// ping ("ping -n 1 -w 1000 HOST") and the Linux iputils ping ("ping -c 1 -W 1 HOST"), as
// UTF-8, which is what the runners hand over.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "overlays/ping_reply.h"

namespace cw {
namespace {

struct PingCase {
    const char* language;
    const char* output;
    std::optional<std::string> milliseconds;
};

const PingCase windows_cases[] = {
    {"English",
     "\r\nPinging 1.1.1.1 with 32 bytes of data:\r\nReply from 1.1.1.1: bytes=32 time=12ms TTL=57\r\n\r\n"
     "Ping statistics for 1.1.1.1:\r\n    Packets: Sent = 1, Received = 1, Lost = 0 (0% loss),\r\n"
     "Approximate round trip times in milli-seconds:\r\n    Minimum = 12ms, Maximum = 12ms, Average = 12ms\r\n",
     "12"},
    {"English, below a millisecond",
     "\r\nPinging 127.0.0.1 with 32 bytes of data:\r\nReply from 127.0.0.1: bytes=32 time<1ms TTL=128\r\n\r\n"
     "Ping statistics for 127.0.0.1:\r\n    Packets: Sent = 1, Received = 1, Lost = 0 (0% loss),\r\n"
     "Approximate round trip times in milli-seconds:\r\n    Minimum = 0ms, Maximum = 0ms, Average = 0ms\r\n",
     "1"},
    {"English, timed out",
     "\r\nPinging 10.255.255.1 with 32 bytes of data:\r\nRequest timed out.\r\n\r\n"
     "Ping statistics for 10.255.255.1:\r\n    Packets: Sent = 1, Received = 0, Lost = 1 (100% loss),\r\n",
     std::nullopt},
    {"English, unreachable",
     "\r\nPinging 192.168.1.77 with 32 bytes of data:\r\nReply from 192.168.1.20: Destination host unreachable.\r\n\r\n"
     "Ping statistics for 192.168.1.77:\r\n    Packets: Sent = 1, Received = 1, Lost = 0 (0% loss),\r\n",
     std::nullopt},
    {"English, unknown host",
     "Ping request could not find host nosuchhost. Please check the name and try again.\r\n", std::nullopt},
    {"German",
     "\r\nPing wird ausgeführt für 1.1.1.1 mit 32 Bytes Daten:\r\nAntwort von 1.1.1.1: Bytes=32 Zeit=23ms TTL=57\r\n\r\n"
     "Ping-Statistik für 1.1.1.1:\r\n    Pakete: Gesendet = 1, Empfangen = 1, Verloren = 0\r\n    (0% Verlust),\r\n"
     "Ca. Zeitangaben in Millisek.:\r\n    Minimum = 23ms, Maximum = 23ms, Mittelwert = 23ms\r\n",
     "23"},
    {"German, below a millisecond", "Antwort von 127.0.0.1: Bytes=32 Zeit<1ms TTL=128\r\n", "1"},
    {"German, timed out",
     "\r\nPing wird ausgeführt für 10.255.255.1 mit 32 Bytes Daten:\r\nZeitüberschreitung der Anforderung.\r\n\r\n"
     "Ping-Statistik für 10.255.255.1:\r\n    Pakete: Gesendet = 1, Empfangen = 0, Verloren = 1\r\n    (100% Verlust),\r\n",
     std::nullopt},
    {"German, unreachable", "Antwort von 192.168.178.20: Zielhost nicht erreichbar.\r\n", std::nullopt},
    {"French",
     "\r\nEnvoi d’une requête 'Ping'  1.1.1.1 avec 32 octets de données :\r\n"
     "Réponse de 1.1.1.1 : octets=32 temps=15 ms TTL=57\r\n\r\nStatistiques Ping pour 1.1.1.1:\r\n"
     "    Paquets : envoyés = 1, reçus = 1, perdus = 0 (perte 0%),\r\n"
     "Durée approximative des boucles en millisecondes :\r\n    Minimum = 15ms, Maximum = 15ms, Moyenne = 15ms\r\n",
     "15"},
    {"French, below a millisecond", "Réponse de 127.0.0.1 : octets=32 temps<1ms TTL=128\r\n", "1"},
    {"French, timed out", "Délai d’attente de la demande dépassé.\r\n", std::nullopt},
    {"French, unreachable", "Réponse de 192.168.1.20 : Impossible de joindre l’hôte de destination.\r\n",
     std::nullopt},
    {"Spanish",
     "\r\nHaciendo ping a 1.1.1.1 con 32 bytes de datos:\r\nRespuesta desde 1.1.1.1: bytes=32 tiempo=31ms TTL=57\r\n\r\n"
     "Estadísticas de ping para 1.1.1.1:\r\n    Paquetes: enviados = 1, recibidos = 1, perdidos = 0\r\n    (0% perdidos),\r\n"
     "Tiempos aproximados de ida y vuelta en milisegundos:\r\n    Mínimo = 31ms, Máximo = 31ms, Media = 31ms\r\n",
     "31"},
    // Spanish Windows shortens the unit of a reply below a millisecond to "m".
    {"Spanish, below a millisecond", "Respuesta desde 127.0.0.1: bytes=32 tiempo<1m TTL=128\r\n", "1"},
    {"Spanish, timed out", "Tiempo de espera agotado para esta solicitud.\r\n", std::nullopt},
    {"Spanish, unreachable", "Respuesta desde 192.168.1.20: Host de destino inaccesible.\r\n", std::nullopt},
    {"Portuguese",
     "\r\nDisparando 1.1.1.1 com 32 bytes de dados:\r\nResposta de 1.1.1.1: bytes=32 tempo=48ms TTL=57\r\n\r\n"
     "Estatísticas do Ping para 1.1.1.1:\r\n    Pacotes: Enviados = 1, Recebidos = 1, Perdidos = 0 (0% de\r\n"
     "             perda),\r\nAproximar um número redondo de vezes em milissegundos:\r\n"
     "    Mínimo = 48ms, Máximo = 48ms, Média = 48ms\r\n",
     "48"},
    {"Portuguese, below a millisecond", "Resposta de 127.0.0.1: bytes=32 tempo<1ms TTL=128\r\n", "1"},
    {"Portuguese, timed out", "Esgotado o tempo limite do pedido.\r\n", std::nullopt},
    {"Portuguese, unreachable", "Resposta de 192.168.0.10: Host de destino inacessível.\r\n", std::nullopt},
    {"Russian",
     "\r\nОбмен пакетами с 1.1.1.1 по с 32 байтами данных:\r\nОтвет от 1.1.1.1: число байт=32 время=64мс TTL=57\r\n\r\n"
     "Статистика Ping для 1.1.1.1:\r\n    Пакетов: отправлено = 1, получено = 1, потеряно = 0\r\n"
     "    (0% потерь)\r\nПриблизительное время приема-передачи в мс:\r\n"
     "    Минимальное = 64мсек, Максимальное = 64 мсек, Среднее = 64 мсек\r\n",
     "64"},
    {"Russian, below a millisecond", "Ответ от 127.0.0.1: число байт=32 время<1мс TTL=128\r\n", "1"},
    {"Russian, timed out", "Превышен интервал ожидания для запроса.\r\n", std::nullopt},
    {"Russian, unreachable", "Ответ от 192.168.0.5: Заданный узел недоступен.\r\n", std::nullopt},
    {"Polish",
     "\r\nBadanie 1.1.1.1 z 32 bajtami danych:\r\nOdpowiedź z 1.1.1.1: bajtów=32 czas=19ms TTL=57\r\n\r\n"
     "Statystyka badania ping dla 1.1.1.1:\r\n    Pakiety: Wysłane = 1, Odebrane = 1, Utracone = 0\r\n"
     "             (0% straty),\r\nSzacunkowy czas błądzenia pakietów w millisekundach:\r\n"
     "    Minimum = 19 ms, Maksimum = 19 ms, Czas średni = 19 ms\r\n",
     "19"},
    {"Polish, below a millisecond", "Odpowiedź z 127.0.0.1: bajtów=32 czas<1 ms TTL=128\r\n", "1"},
    {"Polish, timed out", "Upłynął limit czasu żądania.\r\n", std::nullopt},
    {"Polish, unreachable", "Odpowiedź z 192.168.1.20: Host docelowy jest nieosiągalny.\r\n", std::nullopt},
    {"Italian", "Risposta da 1.1.1.1: byte=32 durata=27ms TTL=57\r\n", "27"},
    {"Japanese", "1.1.1.1 からの応答: バイト数 =32 時間 =9ms TTL=57\r\n", "9"},
    {"Chinese", "来自 127.0.0.1 的回复: 字节=32 时间<1ms TTL=128\r\n", "1"},
};

const PingCase linux_cases[] = {
    {"English",
     "PING 1.1.1.1 (1.1.1.1) 56(84) bytes of data.\n64 bytes from 1.1.1.1: icmp_seq=1 ttl=57 time=23.7 ms\n\n"
     "--- 1.1.1.1 ping statistics ---\n1 packets transmitted, 1 received, 0% packet loss, time 0ms\n"
     "rtt min/avg/max/mdev = 23.700/23.700/23.700/0.000 ms\n",
     "23"},
    {"English, loopback", "64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.045 ms\n", "0"},
    {"English, timed out",
     "PING 10.255.255.1 (10.255.255.1) 56(84) bytes of data.\n\n--- 10.255.255.1 ping statistics ---\n"
     "1 packets transmitted, 0 received, 100% packet loss, time 0ms\n\n",
     std::nullopt},
    {"English, unreachable",
     "PING 192.168.1.77 (192.168.1.77) 56(84) bytes of data.\n"
     "From 192.168.1.20 icmp_seq=1 Destination Host Unreachable\n\n--- 192.168.1.77 ping statistics ---\n"
     "1 packets transmitted, 0 received, +1 errors, 100% packet loss, time 0ms\n\n",
     std::nullopt},
    {"English, unknown host", "ping: nosuchhost: Name or service not known\n", std::nullopt},
    {"German", "64 Bytes von 1.1.1.1: icmp_seq=1 ttl=57 Zeit=12,4 ms\n", "12"},
};

void expect_cases(const char* system, const PingCase* begin, const PingCase* end)
{
    for (const PingCase* c = begin; c != end; ++c)
        EXPECT_EQ(reply_milliseconds(c->output), c->milliseconds) << system << ", " << c->language;
}

TEST(PingReply, WindowsPingInEveryLanguage)
{
    expect_cases("Windows", std::begin(windows_cases), std::end(windows_cases));
}

TEST(PingReply, LinuxPing)
{
    expect_cases("Linux", std::begin(linux_cases), std::end(linux_cases));
}

TEST(PingReply, OnlyANumberRightAfterTheSignAndBeforeAWholeUnitCounts)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"TIME=120 MS", "120"},
        {"time = 120 ms", std::nullopt},  // a statistics line's spacing
        {"time=12msec", std::nullopt},
        {"bytes=32 mode", std::nullopt},
        {"time=", std::nullopt},
        {"time=12", std::nullopt},
        {"=.5ms", std::nullopt},
        {"time=007ms", "7"},
        {"time=000ms", "0"},
        {"temps=12\xC2\xA0ms", "12"},  // a no-break space before the unit
        // Cut toward zero digit by digit, whatever its size.
        {"time=99999999999999999999.5 ms", "99999999999999999999"},
        {"TTL=128 time=5ms", "5"},
        {"time=3ms time=4ms", "3"},
    };
    for (const auto& [output, milliseconds] : cases)
        EXPECT_EQ(reply_milliseconds(output), milliseconds) << output;
}

}  // namespace
}  // namespace cw
