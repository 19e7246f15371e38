#pragma once
// Order-book and trade microstructure measures.

#include "indicators/microstructure/book_measures.hpp"
#include "indicators/microstructure/order_flow_imbalance.hpp"
#include "indicators/microstructure/quote_trade_measures.hpp"
#include "indicators/microstructure/trade_flow.hpp"
#include "indicators/microstructure/trade_price_measures.hpp"
