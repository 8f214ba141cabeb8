/*
 * Declares an empty class, with no members and no behaviour.
 */
#pragma once

class ClientEventManager {};
