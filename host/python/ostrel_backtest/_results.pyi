from typing import Any, Dict, Tuple

REASONS: Tuple[str, ...]

def run_columns(open: Any, high: Any, low: Any, close: Any, volume: Any, time: Any,
                spec_json: str, capital: float = 10000.0, equity: bool = True) -> Dict[str, Any]: ...
def scan_candles(time: Any, open: Any, high: Any, low: Any, close: Any,
                 volume: Any) -> Tuple[int, int, int, int]: ...
def run_feeds(open: Any, high: Any, low: Any, close: Any, volume: Any, time: Any,
              request_json: str, equity: bool = True) -> Dict[str, Any]: ...
