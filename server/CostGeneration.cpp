#include "server/CostGeneration.h"

#include "session/DBXConnection.h"
#include "server/LinkCheck.h"
#include "server/PeriodReservation.h"

#include <optional>

namespace custos::server {

void CostGeneration::run(const GenerationInput& input, const Progress& progress)
{
    const auto log = [&](const QString& line) {
        if (progress && !line.isEmpty())
            progress(line);
    };
    // Built whole and its link looked up before the first line, so that a refused link sends nothing.
    const std::vector<GenerationBlock> blocks = generationBlocks(input);
    requireDatabaseLink(m_connection, input.dbLink, input.unit);
    for (const QString& line : generationOpeningLines(input))
        log(line);

    // Over a link the run is several statements: the unit's period stays reserved to it.
    std::optional<PeriodReservation> reservation;
    if (!input.dbLink.isEmpty())
        reservation.emplace(m_connection, input.unit, input.day);
    std::optional<session::DBXConnection::Transaction> copyBack;
    for (const GenerationBlock& block : blocks) {
        log(block.logLine);
        if (block.copyBack && !copyBack)
            copyBack.emplace(m_connection);
        m_connection.execute(block.text, block.params);
    }
    if (copyBack)
        copyBack->commit();
}

} // namespace custos::server
