from typing import Any, Dict, List, Optional, Sequence, SupportsFloat, SupportsIndex, Tuple

class Indicator:
    """A streaming indicator of the registry. Parameter names, outputs and
    warm-up of every type: ostrel_backtest.indicators.types() or
    docs/indicators.md."""
    def __init__(self, type: str, params: Sequence[SupportsFloat] = ...) -> None: ...
    def update(self, open: SupportsFloat, high: SupportsFloat, low: SupportsFloat,
               close: SupportsFloat, volume: SupportsFloat = 0.0, time: SupportsIndex = 0, *,
               reference: Any = None, derivatives: Any = None, order_book: Any = None,
               trades: Optional[Sequence[Any]] = None,
               cross_section: Any = None) -> Optional[float]: ...
    @property
    def outputs(self) -> Dict[str, float]: ...
    @property
    def warmup_period(self) -> int: ...
    @property
    def feed(self) -> str: ...
    @property
    def type(self) -> str: ...
    @property
    def params(self) -> Tuple[float, ...]: ...

def compute(type: str, params: Sequence[SupportsFloat], *, open: Any = None, high: Any = None,
            low: Any = None, close: Any = None, volume: Any = None, time: Any = None,
            reference: Any = None) -> Dict[str, bytearray]: ...

# (name, feed, parameter kinds, output names, parameter names, summary, warm-up)
def types() -> List[Tuple[str, str, Tuple[str, ...], Tuple[str, ...], Tuple[str, ...], str, str,
                         Optional[Tuple[float, float]]]]: ...
