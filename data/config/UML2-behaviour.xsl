<?xml version="1.0" encoding="UTF-8"?>
<!--
  State machines, activities and interactions of a UML 2 model as UML 1.4 state machines, activity
  graphs and collaborations. Part of UML2-to-XMI12.xsl.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:UML="org.omg.xmi.namespace.UML"
                xmlns:xmi="http://www.omg.org/XMI" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
                exclude-result-prefixes="xmi xsi">

  <!-- ============================================================ state machines -->

  <xsl:template name="state-machine">
    <xsl:variable name="id" select="string(@xmi:id)"/>
    <UML:StateMachine xmi.id="{$id}">
      <xsl:call-template name="element-basics"/>
      <UML:StateMachine.top>
        <UML:CompositeState xmi.id="{$id}/top">
          <UML:CompositeState.subvertex>
            <xsl:apply-templates select="connectionPoint" mode="vertex"/>
            <xsl:call-template name="regions">
              <xsl:with-param name="regions" select="region"/>
            </xsl:call-template>
          </UML:CompositeState.subvertex>
        </UML:CompositeState>
      </UML:StateMachine.top>
      <UML:StateMachine.transitions>
        <xsl:for-each select="descendant::transition | descendant::ownedMember[substring-after((@xmi:type | @xsi:type), ':') = 'Transition']">
          <xsl:call-template name="transition"/>
        </xsl:for-each>
      </UML:StateMachine.transitions>
      <UML:Namespace.ownedElement>
        <xsl:for-each select="(.//transition | .//ownedMember)[trigger]">
          <UML:SignalEvent xmi.id="{@xmi:id}/trigger">
            <xsl:attribute name="name"><xsl:call-template name="trigger-text"/></xsl:attribute>
          </UML:SignalEvent>
        </xsl:for-each>
        <xsl:call-template name="owned-members"/>
      </UML:Namespace.ownedElement>
    </UML:StateMachine>
  </xsl:template>

  <!-- A single region is the state's contents; several are concurrent composite states. -->
  <xsl:template name="regions">
    <xsl:param name="regions"/>
    <xsl:choose>
      <xsl:when test="count($regions) = 1">
        <xsl:apply-templates select="$regions/*[local-name()='subvertex' or local-name()='connectionPoint'
                                     or (local-name()='ownedMember' and contains('|State|FinalState|Pseudostate|', concat('|', substring-after((@xmi:type | @xsi:type), ':'), '|')))]"
                             mode="vertex"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:for-each select="$regions">
          <UML:CompositeState isConcurrent="true">
            <xsl:attribute name="xmi.id"><xsl:call-template name="own-id"/></xsl:attribute>
            <xsl:copy-of select="@name"/>
            <UML:Namespace.ownedElement>
              <xsl:apply-templates select="*[local-name()='subvertex' or local-name()='connectionPoint'
                                           or (local-name()='ownedMember' and contains('|State|FinalState|Pseudostate|', concat('|', substring-after((@xmi:type | @xsi:type), ':'), '|')))]"
                                   mode="vertex"/>
            </UML:Namespace.ownedElement>
          </UML:CompositeState>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="*" mode="vertex">
    <xsl:variable name="type"><xsl:call-template name="uml-type"/></xsl:variable>
    <xsl:variable name="id" select="string(@xmi:id)"/>
    <xsl:choose>
      <xsl:when test="$id = ''"/>
      <xsl:when test="$type = 'FinalState'">
        <UML:FinalState xmi.id="{$id}"><xsl:call-template name="element-basics"/></UML:FinalState>
      </xsl:when>
      <xsl:when test="$type = 'Pseudostate' or $type = 'ConnectionPointReference'">
        <UML:Pseudostate xmi.id="{$id}">
          <xsl:attribute name="kind">
            <xsl:choose>
              <!-- a terminate pseudostate ends the machine as a final state does -->
              <xsl:when test="@kind = 'terminate'">final</xsl:when>
              <xsl:when test="@kind"><xsl:value-of select="@kind"/></xsl:when>
              <xsl:otherwise>initial</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:call-template name="element-basics"/>
        </UML:Pseudostate>
      </xsl:when>
      <xsl:when test="region">
        <UML:CompositeState xmi.id="{$id}">
          <xsl:call-template name="element-basics"/>
          <xsl:call-template name="state-actions"/>
          <!-- substates are owned elements: the conversion lists those of any state -->
          <UML:Namespace.ownedElement>
            <xsl:apply-templates select="connectionPoint" mode="vertex"/>
            <xsl:call-template name="regions">
              <xsl:with-param name="regions" select="region"/>
            </xsl:call-template>
          </UML:Namespace.ownedElement>
        </UML:CompositeState>
      </xsl:when>
      <xsl:when test="@submachine">
        <UML:SubmachineState xmi.id="{$id}">
          <xsl:call-template name="element-basics"/>
          <xsl:call-template name="state-actions"/>
          <xsl:if test="connectionPoint">
            <UML:Namespace.ownedElement>
              <xsl:apply-templates select="connectionPoint" mode="vertex"/>
            </UML:Namespace.ownedElement>
          </xsl:if>
        </UML:SubmachineState>
      </xsl:when>
      <xsl:otherwise>
        <UML:SimpleState xmi.id="{$id}">
          <xsl:call-template name="element-basics"/>
          <xsl:call-template name="state-actions"/>
          <xsl:if test="connectionPoint">
            <UML:Namespace.ownedElement>
              <xsl:apply-templates select="connectionPoint" mode="vertex"/>
            </UML:Namespace.ownedElement>
          </xsl:if>
        </UML:SimpleState>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="state-actions">
    <xsl:for-each select="entry | exit | doActivity">
      <xsl:variable name="body"><xsl:call-template name="expression-text"/></xsl:variable>
      <xsl:if test="$body != ''">
        <xsl:element name="UML:State.{local-name()}" namespace="org.omg.xmi.namespace.UML">
          <UML:UninterpretedAction xmi.id="{@xmi:id}">
            <UML:Action.script><UML:ActionExpression body="{$body}"/></UML:Action.script>
          </UML:UninterpretedAction>
        </xsl:element>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- The triggers of a transition, by their names or their events', joined by commas. -->
  <xsl:template name="trigger-text">
    <xsl:for-each select="trigger">
      <xsl:variable name="event" select="id((@event | event/@xmi:idref)[1])"/>
      <xsl:if test="position() &gt; 1">, </xsl:if>
      <xsl:choose>
        <xsl:when test="normalize-space(@name) != ''"><xsl:value-of select="normalize-space(@name)"/></xsl:when>
        <xsl:when test="normalize-space($event/@name) != ''"><xsl:value-of select="normalize-space($event/@name)"/></xsl:when>
        <xsl:when test="$event/@signal or $event/@operation">
          <xsl:value-of select="id(($event/@signal | $event/@operation)[1])/@name"/>
        </xsl:when>
        <xsl:when test="$event/changeExpression or $event/when">
          <xsl:call-template name="expression-text">
            <xsl:with-param name="expression" select="$event/changeExpression | $event/when"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- A transition or an activity edge: source, target, trigger, guard and effect. -->
  <xsl:template name="transition">
    <xsl:variable name="id" select="string(@xmi:id)"/>
    <xsl:variable name="source"><xsl:call-template name="first-known-ref"><xsl:with-param name="refs" select="@source | source/@xmi:idref"/></xsl:call-template></xsl:variable>
    <xsl:variable name="target"><xsl:call-template name="first-known-ref"><xsl:with-param name="refs" select="@target | target/@xmi:idref"/></xsl:call-template></xsl:variable>
    <xsl:variable name="guardExpression" select="guard | id(@guard)"/>
    <xsl:variable name="guard">
      <xsl:if test="$guardExpression">
        <xsl:call-template name="expression-text"><xsl:with-param name="expression" select="$guardExpression"/></xsl:call-template>
      </xsl:if>
    </xsl:variable>
    <xsl:variable name="effect">
      <xsl:if test="effect">
        <xsl:call-template name="expression-text"><xsl:with-param name="expression" select="effect"/></xsl:call-template>
      </xsl:if>
    </xsl:variable>
    <xsl:if test="$id != '' and $source != '' and $target != ''">
      <UML:Transition xmi.id="{$id}" source="{$source}" target="{$target}">
        <xsl:copy-of select="@name"/>
        <xsl:if test="trigger"><xsl:attribute name="trigger"><xsl:value-of select="concat($id, '/trigger')"/></xsl:attribute></xsl:if>
        <!-- an activity edge's guard "true" is the default, not a condition -->
        <xsl:if test="$guard != '' and $guard != 'true'">
          <UML:Transition.guard>
            <UML:Guard xmi.id="{$id}/guard">
              <UML:Guard.expression><UML:BooleanExpression body="{$guard}"/></UML:Guard.expression>
            </UML:Guard>
          </UML:Transition.guard>
        </xsl:if>
        <xsl:if test="$effect != ''">
          <UML:Transition.effect>
            <UML:CallAction xmi.id="{$id}/effect">
              <UML:Action.script><UML:ActionExpression body="{$effect}"/></UML:Action.script>
            </UML:CallAction>
          </UML:Transition.effect>
        </xsl:if>
      </UML:Transition>
    </xsl:if>
  </xsl:template>

  <!-- ============================================================ activities -->

  <xsl:template name="activity">
    <xsl:variable name="id" select="string(@xmi:id)"/>
    <xsl:variable name="members" select=".//node | .//ownedNode | .//edge | .//ownedMember"/>
    <UML:ActivityGraph xmi.id="{$id}">
      <xsl:call-template name="element-basics"/>
      <UML:StateMachine.top>
        <UML:CompositeState xmi.id="{$id}/top">
          <!-- edges are transitions, which the conversion finds wherever they are -->
          <UML:CompositeState.subvertex>
            <xsl:for-each select="$members">
              <xsl:call-template name="activity-member">
                <xsl:with-param name="type"><xsl:call-template name="uml-type"/></xsl:with-param>
              </xsl:call-template>
            </xsl:for-each>
          </UML:CompositeState.subvertex>
        </UML:CompositeState>
      </UML:StateMachine.top>
      <!-- swimlanes, with the nodes they list or that name them -->
      <xsl:variable name="partitions" select="(group | partition)
                                              [substring-after((@xmi:type | @xsi:type), ':') = 'ActivityPartition']"/>
      <xsl:if test="$partitions">
        <UML:ActivityGraph.partition>
          <xsl:for-each select="$partitions">
            <xsl:variable name="partition" select="string(@xmi:id)"/>
            <UML:Partition xmi.id="{$partition}">
              <xsl:copy-of select="@name"/>
              <UML:Partition.contents>
                <xsl:call-template name="id-refs">
                  <xsl:with-param name="ids">
                    <xsl:apply-templates select="@node | node/@xmi:idref" mode="ids"/>
                    <xsl:for-each select="$members[contains(concat(' ', normalize-space(@inPartition), ' '), concat(' ', $partition, ' '))]">
                      <xsl:value-of select="concat(@xmi:id, ' ')"/>
                    </xsl:for-each>
                  </xsl:with-param>
                </xsl:call-template>
              </UML:Partition.contents>
            </UML:Partition>
          </xsl:for-each>
        </UML:ActivityGraph.partition>
      </xsl:if>
      <UML:Namespace.ownedElement>
        <xsl:call-template name="owned-members"/>
      </UML:Namespace.ownedElement>
    </UML:ActivityGraph>
  </xsl:template>

  <!-- An activity node or edge, wherever it is kept. Other elements are not shown. -->
  <xsl:template name="activity-member">
    <xsl:param name="type"/>
    <xsl:variable name="id" select="string(@xmi:id)"/>
    <xsl:choose>
      <xsl:when test="$id = ''"/>
      <xsl:when test="$type = 'ControlFlow' or $type = 'ObjectFlow'">
        <xsl:call-template name="transition"/>
      </xsl:when>
      <xsl:when test="$type = 'InitialNode'">
        <UML:Pseudostate xmi.id="{$id}" kind="initial"><xsl:call-template name="element-basics"/></UML:Pseudostate>
      </xsl:when>
      <xsl:when test="$type = 'ActivityFinalNode' or $type = 'FlowFinalNode'">
        <UML:FinalState xmi.id="{$id}"><xsl:call-template name="element-basics"/></UML:FinalState>
      </xsl:when>
      <xsl:when test="$type = 'DecisionNode' or $type = 'MergeNode' or $type = 'ForkNode' or $type = 'JoinNode'">
        <UML:Pseudostate xmi.id="{$id}">
          <xsl:attribute name="kind">
            <xsl:choose>
              <xsl:when test="$type = 'DecisionNode'">choice</xsl:when>
              <xsl:when test="$type = 'MergeNode'">junction</xsl:when>
              <xsl:when test="$type = 'ForkNode'">fork</xsl:when>
              <xsl:otherwise>join</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:call-template name="element-basics"/>
        </UML:Pseudostate>
      </xsl:when>
      <xsl:when test="$type = 'CentralBufferNode' or $type = 'DataStoreNode' or $type = 'ActivityParameterNode'
                      or $type = 'ObjectNode' or $type = 'ExpansionNode'">
        <UML:ObjectFlowState xmi.id="{$id}"><xsl:call-template name="element-basics"/></UML:ObjectFlowState>
      </xsl:when>
      <xsl:when test="substring($type, string-length($type) - 5) = 'Action' or $type = 'StructuredActivityNode'
                      or $type = 'LoopNode' or $type = 'ConditionalNode' or $type = 'ExpansionRegion'">
        <UML:ActionState xmi.id="{$id}"><xsl:call-template name="element-basics"/></UML:ActionState>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- ============================================================ interactions -->

  <xsl:template name="interaction">
    <xsl:variable name="id" select="string(@xmi:id)"/>
    <UML:Collaboration xmi.id="{$id}">
      <xsl:call-template name="element-basics"/>
      <!-- time and duration constraints of the whole interaction -->
      <xsl:call-template name="constraints"/>
      <!-- the parts its lifelines represent -->
      <xsl:if test="ownedAttribute[not(@association)]">
        <UML:Classifier.feature>
          <xsl:for-each select="ownedAttribute[not(@association)]"><xsl:call-template name="attribute"/></xsl:for-each>
        </UML:Classifier.feature>
      </xsl:if>
      <UML:Namespace.ownedElement>
        <xsl:for-each select="lifeline">
          <UML:ClassifierRole xmi.id="{@xmi:id}">
            <xsl:attribute name="name"><xsl:call-template name="lifeline-name"/></xsl:attribute>
          </UML:ClassifierRole>
        </xsl:for-each>
        <!-- combined fragments are listed by operator and their operands' guards -->
        <xsl:for-each select="descendant::fragment[substring-after((@xmi:type | @xsi:type), ':') = 'CombinedFragment']">
          <xsl:variable name="operands">
            <xsl:for-each select="operand"><xsl:call-template name="operand-text"/></xsl:for-each>
          </xsl:variable>
          <UML:ClassifierRole xmi.id="{@xmi:id}">
            <xsl:attribute name="name">
              <xsl:value-of select="normalize-space(concat(@name, ' ', @interactionOperator, substring('seq', 1, 3 * not(@interactionOperator)), $operands))"/>
            </xsl:attribute>
            <UML:ModelElement.taggedValue><UML:TaggedValue tag="ea_stype" value="Combined Fragment"/></UML:ModelElement.taggedValue>
          </UML:ClassifierRole>
        </xsl:for-each>
        <xsl:call-template name="owned-members"/>
      </UML:Namespace.ownedElement>
      <UML:Collaboration.interaction>
        <UML:Interaction xmi.id="{$id}/interaction">
          <UML:Interaction.message>
            <!--
              In the order of their sending along the lifelines: the interaction's send events in
              document order, each with its messages. Messages whose send event is not in the
              interaction come first, in the order they are listed.
            -->
            <xsl:variable name="messages" select="message"/>
            <xsl:variable name="sendEvents" select="descendant::*[@xmi:id = $messages/@sendEvent]"/>
            <xsl:for-each select="$messages[not(@sendEvent = $sendEvents/@xmi:id)]">
              <xsl:call-template name="message"/>
            </xsl:for-each>
            <xsl:for-each select="$sendEvents">
              <xsl:variable name="event" select="string(@xmi:id)"/>
              <xsl:for-each select="$messages[@sendEvent = $event]">
                <xsl:call-template name="message"/>
              </xsl:for-each>
            </xsl:for-each>
          </UML:Interaction.message>
        </UML:Interaction>
      </UML:Collaboration.interaction>
    </UML:Collaboration>
  </xsl:template>

  <xsl:template name="lifeline-name">
    <xsl:variable name="represents" select="id(@represents)"/>
    <xsl:variable name="type" select="id(($represents/@type | $represents/type/@xmi:idref)[1])"/>
    <xsl:choose>
      <xsl:when test="normalize-space(@name) != ''"><xsl:value-of select="normalize-space(@name)"/></xsl:when>
      <xsl:when test="normalize-space($represents/@name) != '' and $type/@name">
        <xsl:value-of select="concat(normalize-space($represents/@name), ' : ', $type/@name)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="($represents/@name | $type/@name)[1]"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The lifeline an occurrence of the interaction happens on. -->
  <xsl:template name="covered-lifeline">
    <xsl:param name="event"/>
    <xsl:value-of select="($event/@covered | $event/covered/@xmi:idref)[1]"/>
  </xsl:template>

  <!--
    What tells an operand of a combined fragment (the context) from the others: a loop's bounds
    " (1, 3)" and the guard " [move allowed]"; "" for neither.
  -->
  <xsl:template name="operand-text">
    <xsl:for-each select="guard[minint or maxint][../../@interactionOperator = 'loop']">
      <xsl:variable name="min"><xsl:call-template name="expression-text"><xsl:with-param name="expression" select="minint"/></xsl:call-template></xsl:variable>
      <xsl:variable name="max"><xsl:call-template name="expression-text"><xsl:with-param name="expression" select="maxint"/></xsl:call-template></xsl:variable>
      <!-- a bound without a value is the literal's default, 0 -->
      <xsl:value-of select="concat(' (', $min, substring('0', 1, number($min = '')), ', ',
                                   substring($max, 1, string-length($max) * ($max != '-1')), substring('*', 1, number($max = '-1')),
                                   substring('0', 1, number($max = '')), ')')"/>
    </xsl:for-each>
    <xsl:variable name="guard"><xsl:call-template name="expression-text"><xsl:with-param name="expression" select="guard/specification"/></xsl:call-template></xsl:variable>
    <xsl:if test="$guard != ''"><xsl:value-of select="concat(' [', $guard, ']')"/></xsl:if>
  </xsl:template>

  <xsl:template name="message">
    <xsl:variable name="sender"><xsl:call-template name="covered-lifeline"><xsl:with-param name="event" select="id(@sendEvent)"/></xsl:call-template></xsl:variable>
    <xsl:variable name="receiver"><xsl:call-template name="covered-lifeline"><xsl:with-param name="event" select="id(@receiveEvent)"/></xsl:call-template></xsl:variable>
    <xsl:variable name="sort" select="string(@messageSort)"/>
    <xsl:variable name="kind">
      <xsl:choose>
        <xsl:when test="$sort = 'reply'">reply</xsl:when>
        <xsl:when test="$sort = 'asynchCall' or $sort = 'asynchSignal'">asynchronous</xsl:when>
        <xsl:when test="$sort = 'createMessage'">create</xsl:when>
        <xsl:when test="$sort = 'deleteMessage'">delete</xsl:when>
      </xsl:choose>
    </xsl:variable>
    <!-- the operands the message is sent in, outermost first: "in alt [ok], loop (1, 3)" -->
    <xsl:variable name="within">
      <xsl:for-each select="id(@sendEvent | @receiveEvent)[1]/ancestor::operand">
        <xsl:value-of select="concat(substring(', ', 1, 2 * (position() &gt; 1)), ../@interactionOperator, substring('seq', 1, 3 * not(../@interactionOperator)))"/>
        <xsl:call-template name="operand-text"/>
      </xsl:for-each>
    </xsl:variable>
    <UML:Message xmi.id="{@xmi:id}">
      <xsl:attribute name="name">
        <xsl:value-of select="normalize-space(concat(@name, substring(concat(' (', $kind, ')'), 1, (string-length($kind) + 3) * ($kind != '')),
                                                     substring(concat(' in ', $within), 1, (string-length($within) + 4) * ($within != ''))))"/>
      </xsl:attribute>
      <xsl:if test="$sender != '' and id($sender)"><xsl:attribute name="sender"><xsl:value-of select="$sender"/></xsl:attribute></xsl:if>
      <xsl:if test="$receiver != '' and id($receiver)"><xsl:attribute name="receiver"><xsl:value-of select="$receiver"/></xsl:attribute></xsl:if>
    </UML:Message>
  </xsl:template>

</xsl:stylesheet>
